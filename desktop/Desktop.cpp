#include "desktop/Desktop.h"

#include "desktop/Mpris.h"
#include "forms/Application.h"
#include "ui/Form1.h"

Desktop::Desktop(TApplication& app, TForm1& form)
    : app_(app), form_(form), requests_(app), mpris_(Mpris::Register(form, requests_)) {
  app_.SetDispatchObserver([this] {
    if (mpris_) mpris_->Publish();
    requests_.Resume();
  });
}

Desktop::~Desktop() {
  app_.SetDispatchObserver(nullptr);
}

void Desktop::Open(const std::string& path) {
  requests_.Post([this, path] { app_.Dispatch([&] { form_.OpenFile(path); }); });
}
