#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <string>
#include <vector>

#include "forms/ChosenPath.h"
#include "tests/forms/FormsFixture.h"
#include "tests/forms/WhenOpen.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using ChosenPathTest = FormsFixture;

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Opens the desktop's dialog on folder and enters `name` the way Qt spells it, as a user pastes a
// name a file manager shows; returns the path the dialog hands back. (Qt's own list leaves out
// every name that is not UTF-8, so there is none to click.)
std::string EnterInDialog(const std::string& folder, const std::string& name) {
  WhenOpen<QFileDialog> user([&](QFileDialog& d) {
    d.findChild<QLineEdit*>("fileNameEdit")->setText(QFile::decodeName(name.c_str()));
    static_cast<QDialog&>(d).accept();
  });
  const auto choice = MakeQtDialogs()->ChooseFile({"t", "All files|*.*", 1, folder + "/last.wav"});
  EXPECT_TRUE(user.Found());
  return choice ? choice->FileName : std::string();
}

// Names that are not UTF-8, as old archives and cameras leave them: Qt spells each stray byte as
// U+FFFD, which encodes back to other bytes.
TEST_F(ChosenPathTest, QtFileDialogHandsBackTheOwnBytesOfANameThatIsNotUtf8) {
  const std::vector<std::string> names = {"caf\xE9.wav", "\xC9t\xE9 \xFF\xFE.wav", "ok.wav"};
  TempDir dir;
  for (const std::string& name : names) MakeFixture("wav", dir.Path(), 1, name);
  for (const std::string& name : names) EXPECT_EQ(EnterInDialog(dir.Path(), name), dir.File(name));
}

// Qt spells both names alike; which one was meant cannot be told, so neither is opened.
TEST_F(ChosenPathTest, QtFileDialogHandsBackAPathNamingNoFileWhenTwoNamesLookAlike) {
  TempDir dir;
  MakeFixture("wav", dir.Path(), 1, "caf\xE9.wav");
  MakeFixture("wav", dir.Path(), 1, "caf\xE8.wav");
  const std::string chosen = EnterInDialog(dir.Path(), "caf\xE9.wav");
  EXPECT_EQ(chosen, dir.File("caf\xEF\xBF\xBD.wav"));
  EXPECT_FALSE(Exists(chosen));
}

// Qt's dialog cannot enter a folder whose name is not UTF-8, but a path through one is still
// found part by part.
TEST(ChosenPath, FindsEveryPartOfAPathByItsOwnBytes) {
  TempDir dir;
  const std::string folder = dir.File("d\xE9mo");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string file = MakeFixture("wav", folder, 1, "\xE9t\xE9.wav");
  EXPECT_EQ(forms::detail::ChosenPath(QFile::decodeName(file.c_str())), file);
  const std::string missing = folder + "/caf\xE9.wav";
  EXPECT_EQ(forms::detail::ChosenPath(QFile::decodeName(missing.c_str())),
            folder + "/caf\xEF\xBF\xBD.wav");
}

}  // namespace
