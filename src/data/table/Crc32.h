#pragma once
#include <QtGlobal>
#include <cstddef>

// CRC-32 (IEEE 802.3, the zlib and PNG checksum). Pass the previous result to continue over more bytes.
quint32 Crc32(const void* data, size_t length, quint32 previous = 0);
