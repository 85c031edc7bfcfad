#include <gtest/gtest.h>

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QString>
#include <QTextStream>
#include <cstdlib>

#include "desktop/MimeTypes.h"
#include "tests/support/WindowFixture.h"

namespace {

using MediaMimeTypes = WindowFixture;

QSet<QString> Declared() {
  QSet<QString> types;
  for (const char* type : kMediaMimeTypes) types.insert(type);
  return types;
}

// Every extension of the open dialog's filter that the desktop's MIME database knows is offered
// to file managers: some type it has for that extension is declared.
TEST_F(MediaMimeTypes, CoverEveryExtensionOfTheDialogsFilter) {
  const QSet<QString> declared = Declared();
  const QStringList parts = QString::fromStdString(Form().OpenDialog1->Filter).split('|');
  QMimeDatabase database;
  int known = 0;
  for (qsizetype i = 1; i < parts.size(); i += 2)
    for (const QString& pattern : parts[i].split(';', Qt::SkipEmptyParts)) {
      QSet<QString> types;
      for (const QMimeType& type : database.mimeTypesForFileName("x" + pattern.mid(1)))
        types.insert(type.name());
      if (types.isEmpty()) continue;  // .rmi .m1v .mpa .wm .wmd: the desktop has no name for them
      ++known;
      EXPECT_TRUE(types.intersects(declared)) << pattern.toStdString();
    }
  EXPECT_GT(known, 0) << "no MIME database to check against";
}

TEST(DesktopEntry, DeclaresTheSameTypesAsTheMediaControls) {
  QFile entry(QString(std::getenv("TORVEL_SOURCE_DIR")) + "/app/org.example.torvel.desktop");
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&entry);
  QSet<QString> listed;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith("MimeType="))
      for (const QString& type : line.mid(9).split(';', Qt::SkipEmptyParts)) listed.insert(type);
  }
  EXPECT_EQ(listed, Declared());
}

}  // namespace
