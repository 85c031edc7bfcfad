#pragma once

#include <gtest/gtest.h>

#include "forms/Application.h"
#include "tests/support/ScriptedApplication.h"
#include "tests/support/ScriptedDialogs.h"

// The application prepared as the player prepares it before its first form, with scripted
// dialogs; whatever forms a test makes are gone before the next test starts.
class ApplicationFixture : public ::testing::Test {
 protected:
  ApplicationFixture() {
    App().Initialize();
    App().SetTitle("ТВЛ");
  }
  ~ApplicationFixture() override { App().DestroyForms(); }

  TApplication& App() { return scripted_.App(); }
  ScriptedDialogs& Dialogs() { return scripted_.Dialogs(); }

 private:
  ScriptedApplication scripted_;
};
