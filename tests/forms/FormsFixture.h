#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

#include "forms/Form.h"
#include "tests/support/ApplicationFixture.h"

// A bare application with scripted dialogs; each test makes the small forms it needs.
class FormsFixture : public ApplicationFixture {
 protected:
  // The first form made is the application's main form.
  TForm& MakeForm(const TFormSettings& settings) {
    TForm* form = nullptr;
    App().CreateForm(form, settings);
    return *form;
  }
  TForm& MakeForm(int clientWidth, int clientHeight) {
    TFormSettings settings;
    settings.Caption = "test";
    settings.ClientWidth = clientWidth;
    settings.ClientHeight = clientHeight;
    return MakeForm(settings);
  }

  // A picture file of one colour, as a skin's pictures are files; false when it cannot be saved.
  static bool SavePicture(const QString& path, QSize size, Qt::GlobalColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
  }

  // Shows the form and waits until it has been drawn.
  static bool ShowDrawn(TForm& form) {
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.Window())) return false;
    QCoreApplication::processEvents();
    return true;
  }
};
