#include "forms/Form.h"

#include <QAccessible>
#include <QBitmap>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

#include "forms/AccessibleFaces.h"
#include "forms/MotifHints.h"
#include "forms/QtColor.h"
#include "forms/WholePixelPointer.h"

namespace forms::detail {

// The top-level window; its whole area is the client area that controls are placed in.
class FormWidget : public QWidget, public AccessibleSource {
 public:
  // closing says whether a close the desktop asks for may go ahead; describe tells the state.
  FormWidget(const TFormSettings& s, std::function<bool()> closing,
             std::function<QString()> describe)
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
        closing_(std::move(closing)),
        describe_(std::move(describe)),
        color_(ToQColor(s.Color)),
        keyed_(s.TransparentColor) {
    setWindowTitle(QString::fromStdString(s.Caption));
    if (!s.IconResource.empty()) setWindowIcon(QIcon(QString::fromStdString(s.IconResource)));
    setFixedSize(s.ClientWidth, s.ClientHeight);
    move(s.Left, s.Top);
  }

  QAccessibleInterface* MakeAccessible() override { return WindowFace(this, describe_); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), color_);
  }

  // Qt rewrites its own Motif hints only when it creates the native window, which it has done by
  // now; the window is mapped right after this.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    SetMotifHints(*this);
    if (!pointerFloored_ && windowHandle()) {
      WholePixelPointer::Install(*windowHandle());
      pointerFloored_ = true;
    }
  }

  void closeEvent(QCloseEvent* event) override {
    if (closing_())
      event->accept();
    else
      event->ignore();
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (keyed_) ApplyColorKey();
  }

 private:
  // Pixels left in the form's colour are see-through and click-through. The controls cover the
  // client area they are laid out for, so only an area larger than that shows through.
  void ApplyColorKey() {
    // grab() of a window not shown yet sends its pending resize first, which lands here again.
    if (keying_) return;
    keying_ = true;
    QImage shown = grab().toImage();
    keying_ = false;
    // A mask is in the window's own pixels; on a scaled screen each is a block of the device's,
    // all of one colour where only the fill is drawn, so one of its pixels stands for it.
    if (shown.size() != size())
      shown = shown.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // MaskInColor leaves the key colour's pixels out of the bitmap; the region is the rest.
    const QRegion drawn(QPixmap::fromImage(shown).createMaskFromColor(color_, Qt::MaskInColor));
    if (drawn.isEmpty() || drawn == QRegion(rect()))
      clearMask();
    else
      setMask(drawn);
  }

  std::function<bool()> closing_;
  std::function<QString()> describe_;
  QColor color_;
  bool keyed_;
  bool keying_ = false;
  bool pointerFloored_ = false;
};

}  // namespace forms::detail

TForm::TForm(FormHost& owner, const TFormSettings& settings)
    : owner_(owner),
      widget_(std::make_unique<forms::detail::FormWidget>(
          settings, [this] { return HandleClose(); },
          [this] { return QString::fromStdString(Description()); })) {}

TForm::~TForm() = default;

void TForm::Show() {
  widget_->show();
}

void TForm::Close() {
  widget_->close();
}

bool TForm::Visible() const {
  return widget_->isVisible();
}

QWidget* TForm::Client() const {
  return widget_.get();
}

QWidget* TForm::Window() const {
  return widget_.get();
}

bool TForm::HandleClose() {
  // A close that arrives while a handler waits is asked again once that handler has returned.
  if (owner_.HoldClose(*this)) return false;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) owner_.Dispatch([&] { OnClose(this, action); });
  if (action == TCloseAction::caNone) return false;
  if (this == owner_.MainForm()) owner_.Terminate();
  return true;
}

std::string TForm::Description() const {
  return Describe ? Describe() : std::string();
}

void TForm::Redescribe() {
  // With nobody listening nothing is told, and the skin animation's pictures cost no more than
  // before; a listener that comes later hears of the next change afresh.
  if (!QAccessible::isActive()) {
    told_.clear();
    return;
  }
  // A handler switches pictures one at a time; what it shows in between is not worth telling.
  // So the state is read once the handler has returned.
  if (redescribing_) return;
  redescribing_ = true;
  QMetaObject::invokeMethod(
      widget_.get(),
      [this] {
        redescribing_ = false;
        std::string now = Description();
        if (now == told_) return;
        told_ = std::move(now);
        // Qt sends it only while an assistive technology listens.
        QAccessibleEvent changed(widget_.get(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
      },
      Qt::QueuedConnection);
}
