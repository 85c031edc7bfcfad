#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>
#include <vector>

#include "app/Startup.h"
#include "tests/install/Command.h"

namespace {

const QString kDesktopEntry = QString("share/applications/%1.desktop").arg(kDesktopEntryId);
const QString kMetainfo = QString("share/metainfo/%1.metainfo.xml").arg(kDesktopEntryId);
const QString kScreenshot = "share/torvel/screenshots/window.png";
const QString kManPage = "share/man/man1/torvel.1";
// The hicolor theme's standard sizes from the smallest panel icon to a software centre's.
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString IconPath(int size, const QString& name = "torvel") {
  return QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(name);
}

// The [Desktop Entry] group's keys and values.
std::map<QString, QString> ReadDesktopEntry(const QString& path) {
  QFile file(path);
  std::map<QString, QString> keys;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  QTextStream in(&file);
  QString group;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith('['))
      group = line;
    else if (group == "[Desktop Entry]" && line.contains('='))
      keys[line.section('=', 0, 0)] = line.section('=', 1);
  }
  return keys;
}

// What the metainfo says about the files installed beside it.
struct Metainfo {
  QString id, name, launchable, release, screenshotUrl;
  QSize screenshotSize;
};

Metainfo ReadMetainfo(const QString& path) {
  QFile file(path);
  Metainfo m;
  if (!file.open(QIODevice::ReadOnly)) return m;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attr = xml.attributes();
    if (xml.name() == u"release" && m.release.isEmpty())
      m.release = attr.value("version").toString();
    if (xml.name() == u"image")
      m.screenshotSize = {attr.value("width").toInt(), attr.value("height").toInt()};
    // Only the untranslated name; a translation carries xml:lang.
    if (xml.name() == u"name" && attr.hasAttribute("xml:lang")) continue;
    QString* text = xml.name() == u"id"           ? &m.id
                    : xml.name() == u"name"       ? &m.name
                    : xml.name() == u"launchable" ? &m.launchable
                    : xml.name() == u"image"      ? &m.screenshotUrl
                                                  : nullptr;
    if (text && text->isEmpty()) *text = xml.readElementText();
  }
  return m;
}

// The build tree installed under a prefix of the test's own, as a package build installs it.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prefix_.isValid());
    const CommandResult installed =
        RunCommand(TORVEL_CMAKE, {"--install", TORVEL_BUILD_DIR, "--prefix", prefix_.path()});
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
  }

  QString Installed(const QString& path) const { return prefix_.filePath(path); }

 private:
  QTemporaryDir prefix_;
};

TEST_F(InstallTest, PutsEveryFileInItsPlace) {
  enum class Kind { Program, Text, Png };
  struct Expected {
    QString path;
    Kind kind;
    QSize size = {};  // of a PNG; any when invalid
  };
  // clang-format off
  std::vector<Expected> expected = {
      {"bin/torvel",  Kind::Program},
      {kDesktopEntry, Kind::Text},
      {kMetainfo,     Kind::Text},
      {kManPage,      Kind::Text},
      {kScreenshot,   Kind::Png},
  };
  // clang-format on
  for (int size : kIconSizes) expected.push_back({IconPath(size), Kind::Png, QSize(size, size)});

  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path.toStdString());
    const QFileInfo file(Installed(e.path));
    ASSERT_TRUE(file.isFile());
    EXPECT_GT(file.size(), 0);
    EXPECT_EQ(file.isExecutable(), e.kind == Kind::Program);
    if (e.kind != Kind::Png) continue;
    QImageReader png(file.filePath());
    EXPECT_EQ(png.format(), "png");
    if (e.size.isValid()) {
      EXPECT_EQ(png.size(), e.size);
    }
    EXPECT_FALSE(png.read().isNull()) << png.errorString().toStdString();
  }
}

TEST_F(InstallTest, DesktopEntryValidatesAndNamesTheInstalledProgramAndIcon) {
  // Exit status 0 still allows warnings and hints; those fail here too.
  const CommandResult check = RunCommand("desktop-file-validate", {Installed(kDesktopEntry)});
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.output, "");

  auto entry = ReadDesktopEntry(Installed(kDesktopEntry));
  EXPECT_EQ(entry["Name"], "ТВЛ") << "the name the menu and the task bar show";
  EXPECT_TRUE(QFileInfo(Installed("bin/" + entry["Exec"].section(' ', 0, 0))).isExecutable())
      << entry["Exec"].toStdString();
  for (int size : kIconSizes)
    EXPECT_TRUE(QFileInfo::exists(Installed(IconPath(size, entry["Icon"]))))
        << size << " px of the icon " << entry["Icon"].toStdString();
}

TEST_F(InstallTest, MetainfoValidatesStrictlyAndDescribesWhatIsInstalled) {
  // Strict: every issue above the pedantic hints fails, that is errors, warnings and infos.
  const CommandResult check =
      RunCommand("appstreamcli", {"validate", "--no-net", "--strict", Installed(kMetainfo)});
  EXPECT_EQ(check.exitCode, 0) << check.output;

  const Metainfo info = ReadMetainfo(Installed(kMetainfo));
  EXPECT_EQ(info.id, kDesktopEntryId);
  EXPECT_EQ(info.name, "ТВЛ");
  EXPECT_EQ("share/applications/" + info.launchable, kDesktopEntry);
  EXPECT_EQ(info.release, TORVEL_VERSION);
  // The address is where the installed screenshot is to be published.
  EXPECT_EQ(QUrl(info.screenshotUrl).scheme(), "https");
  EXPECT_EQ(QUrl(info.screenshotUrl).fileName(), QFileInfo(kScreenshot).fileName());
  EXPECT_EQ(info.screenshotSize, QImageReader(Installed(kScreenshot)).size());
}

TEST_F(InstallTest, ManualPageFormatsWithoutWarningsAndGivesItsWhatisLine) {
  // -k reads the page through preconv, as man does, for its Cyrillic names; -ww warns of all.
  const CommandResult format =
      RunCommand("groff", {"-k", "-man", "-ww", "-z", "-Tutf8", Installed(kManPage)});
  EXPECT_EQ(format.exitCode, 0);
  EXPECT_EQ(format.output, "");

  const CommandResult whatis = RunCommand("lexgrog", {Installed(kManPage)});
  EXPECT_EQ(whatis.exitCode, 0) << whatis.output;
  EXPECT_NE(whatis.output.find("\"torvel - "), std::string::npos) << whatis.output;
}

}  // namespace
