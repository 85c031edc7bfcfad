#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

// The committed artwork, read straight from the source tree.
inline QString assetPath(const QString& name) {
  return QStringLiteral(TORVEL_ASSETS_DIR "/") + name;
}

inline QByteArray assetBytes(const QString& name) {
  QFile file(assetPath(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage assetImage(const QString& name) {
  return QImage(assetPath(name)).convertToFormat(QImage::Format_RGB32);
}

inline quint32 u32At(const QByteArray& b, int at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}
inline quint16 u16At(const QByteArray& b, int at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}
