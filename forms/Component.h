#pragma once

#include "forms/Form.h"
#include "forms/Object.h"

// Something a form owns, which must not outlive it; its events reach their handlers
// through the form's application.
class TComponent : public TObject {
 public:
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TForm& Owner() const { return owner_; }

 protected:
  explicit TComponent(TForm& owner) : owner_(owner) {}

  // Every event property of a component is called this way, so that no exception leaves it.
  void Notify(const TNotifyEvent& handler) noexcept { owner_.Application().Notify(handler, this); }

 private:
  TForm& owner_;
};
