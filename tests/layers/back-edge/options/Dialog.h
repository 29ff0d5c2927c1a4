#pragma once

#include "../face/Angled.h"
