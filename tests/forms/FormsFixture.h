#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <memory>

#include "forms/Application.h"
#include "forms/Form.h"
#include "tests/support/ScriptedDialogs.h"

// A bare application with scripted dialogs; each test makes the small forms it needs.
class FormsFixture : public ::testing::Test {
 protected:
  FormsFixture() : app_(argc_, argv_) {
    app_.Initialize();
    app_.SetTitle("ТВЛ");
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    app_.SetDialogs(std::move(dialogs));
  }
  ~FormsFixture() override { app_.DestroyForms(); }

  // The first form made is the application's main form.
  TForm& MakeForm(const TFormSettings& settings) {
    TForm* form = nullptr;
    app_.CreateForm(form, settings);
    return *form;
  }
  TForm& MakeForm(int clientWidth, int clientHeight) {
    TFormSettings settings;
    settings.Caption = "test";
    settings.ClientWidth = clientWidth;
    settings.ClientHeight = clientHeight;
    return MakeForm(settings);
  }

  // Shows the form and waits until it has been drawn.
  static bool ShowDrawn(TForm& form) {
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.Window())) return false;
    QCoreApplication::processEvents();
    return true;
  }

  TApplication& App() { return app_; }
  ScriptedDialogs& Dialogs() { return *dialogs_; }

 private:
  int argc_ = 1;
  char arg0_[7] = "torvel";
  char* argv_[2] = {arg0_, nullptr};
  TApplication app_;
  ScriptedDialogs* dialogs_ = nullptr;
};
