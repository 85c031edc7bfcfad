#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

// The committed artwork, read straight from the source tree.
inline QString AssetPath(const QString& name) {
  return QStringLiteral(TORVEL_ASSETS_DIR "/") + name;
}

inline QByteArray AssetBytes(const QString& name) {
  QFile file(AssetPath(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage AssetImage(const QString& name) {
  return QImage(AssetPath(name)).convertToFormat(QImage::Format_RGB32);
}
