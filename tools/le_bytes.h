#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace skin {

// Little-endian field writers shared by the BMP and ICO encoders.
inline void putU16(QByteArray& out, quint16 v) {
  out.append(char(v & 0xff));
  out.append(char(v >> 8));
}

inline void putU32(QByteArray& out, quint32 v) {
  putU16(out, quint16(v & 0xffff));
  putU16(out, quint16(v >> 16));
}

}  // namespace skin
