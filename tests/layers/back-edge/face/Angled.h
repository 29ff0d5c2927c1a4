#pragma once

// Angle brackets reach the same folders: the check must refuse this as well.
#include <options/Dialog.h>
#include <vector>
