#pragma once

#include "ClockRecord.h"

class QIODevice;

// Raw record input and output. Both throw BrevalonError: a device that ends before 444 bytes
// gives "Read beyond end of file"; a write that does not take every byte gives "Disk full".
void ReadClock(QIODevice& device, TClock& clock);
void WriteClock(QIODevice& device, const TClock& clock);
