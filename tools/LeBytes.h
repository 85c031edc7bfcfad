#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace skin {

// Little-endian field writers shared by the BMP and ICO encoders.
inline void PutU16(QByteArray& out, quint16 v) {
  out.append(char(v & 0xff));
  out.append(char(v >> 8));
}

inline void PutU32(QByteArray& out, quint32 v) {
  PutU16(out, quint16(v & 0xffff));
  PutU16(out, quint16(v >> 16));
}

}  // namespace skin
