#include "forms/Form.h"

#include <QAccessible>
#include <QBitmap>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QMimeData>
#include <QPainter>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

#include "forms/AccessibleFaces.h"
#include "forms/FileUri.h"
#include "forms/InputRegion.h"
#include "forms/LastPointer.h"
#include "forms/MotifHints.h"
#include "forms/QtColor.h"
#include "forms/WholePixelPointer.h"

namespace forms::detail {

// The top-level window; its whole area is the client area that controls are placed in.
class FormWidget : public QWidget, public AccessibleSource {
 public:
  // closing says whether a close the desktop asks for may go ahead; describe tells the state;
  // dropping, given a drag's text/uri-list, whether it names a local file, and once dropped,
  // takes it.
  using Dropping = std::function<bool(const std::string& uriList, bool dropped)>;
  FormWidget(const TFormSettings& s, std::function<bool()> closing,
             std::function<QString()> describe, Dropping dropping)
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
        closing_(std::move(closing)),
        describe_(std::move(describe)),
        dropping_(std::move(dropping)),
        color_(ToQColor(s.Color)),
        keyed_(s.TransparentColor),
        // A Wayland surface has no shape: there the key colour is never painted, and what no
        // control draws over stays transparent and out of the input region.
        seeThrough_(keyed_ && QGuiApplication::platformName() == QLatin1String("wayland")) {
    setWindowTitle(QString::fromStdString(s.Caption));
    if (!s.IconResource.empty()) setWindowIcon(QIcon(QString::fromStdString(s.IconResource)));
    setFixedSize(s.ClientWidth, s.ClientHeight);
    move(s.Left, s.Top);
    if (seeThrough_) setAttribute(Qt::WA_TranslucentBackground);
    drawn_ = rect();  // until the controls have been photographed
  }

  QAccessibleInterface* MakeAccessible() override { return WindowFace(this, describe_); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (seeThrough_) return;
    QPainter painter(this);
    painter.fillRect(event->rect(), color_);
  }

  // Qt rewrites its own Motif hints only when it creates the native window, which it has done by
  // now; the window is mapped right after this.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    SetMotifHints(*this);
    if (!pointerWatched_ && windowHandle()) {
      WholePixelPointer::Install(*windowHandle());
      LastPointer::Install(*windowHandle());
      pointerWatched_ = true;
    }
  }

  void closeEvent(QCloseEvent* event) override {
    if (closing_())
      event->accept();
    else
      event->ignore();
  }

  void dragEnterEvent(QDragEnterEvent* event) override {
    if (dropping_(UriList(*event), false)) event->acceptProposedAction();
  }

  void dropEvent(QDropEvent* event) override {
    if (dropping_(UriList(*event), true)) event->acceptProposedAction();
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (keyed_) ApplyColorKey();
  }

  // The title bar and frame that Qt draws on a Wayland surface appear once it is shown, and
  // move the client area within the surface: a move of the window is the sign.
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    if (seeThrough_) SetInputRegion(*this, drawn_);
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
    if (seeThrough_) {
      // The alpha channel's mask: what some control drew over.
      drawn_ = QRegion(QPixmap::fromImage(shown).mask());
      SetInputRegion(*this, drawn_);
      return;
    }
    // MaskInColor leaves the key colour's pixels out of the bitmap; the region is the rest.
    const QRegion drawn(QPixmap::fromImage(shown).createMaskFromColor(color_, Qt::MaskInColor));
    if (drawn.isEmpty() || drawn == QRegion(rect()))
      clearMask();
    else
      setMask(drawn);
  }

  // The raw list: a name that is not UTF-8 keeps its bytes.
  static std::string UriList(const QDropEvent& event) {
    return event.mimeData()->data("text/uri-list").toStdString();
  }

  std::function<bool()> closing_;
  std::function<QString()> describe_;
  Dropping dropping_;
  QColor color_;
  bool keyed_;
  bool seeThrough_;
  QRegion drawn_;  // on Wayland: the client area's pixels that some control draws
  bool keying_ = false;
  bool pointerWatched_ = false;
};

}  // namespace forms::detail

TForm::TForm(FormHost& owner, const TFormSettings& settings)
    : owner_(owner),
      widget_(std::make_unique<forms::detail::FormWidget>(
          settings, [this] { return HandleClose(); },
          [this] { return QString::fromStdString(Description()); },
          [this](const std::string& uriList, bool dropped) {
            return HandleDrop(uriList, dropped);
          })) {
  // Child controls take no drops, so a drop anywhere on them reaches the form.
  widget_->setAcceptDrops(true);
}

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

void TForm::BringToFront() {
  widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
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

bool TForm::HandleDrop(const std::string& uriList, bool dropped) {
  if (!OnDropFile) return false;
  const auto path = FirstLocalFile(uriList);
  if (!path) return false;
  if (dropped) owner_.Dispatch([&] { OnDropFile(this, *path); });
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
