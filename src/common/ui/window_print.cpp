#include "common/ui/window_print.h"

#include "platform/print/print.h"
#include "session/session.h"

#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace kx::common
{

namespace
{

// The window's picture on one sheet, scaled to fit inside half-inch margins and never enlarged.
class WindowPage : public PageSource
{
public:
    WindowPage(QPixmap picture, QString name) : m_picture(std::move(picture)), m_name(std::move(name)) {}
    QString documentName() const override { return m_name; }
    QPageLayout pageLayout() const override
    {
        const bool wide = m_picture.width() > m_picture.height();
        return QPageLayout(QPageSize(QPageSize::Letter), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF());
    }
    int pageCount() const override { return 1; }
    void paintPage(QPainter& painter, int) const override
    {
        const QPaintDevice* device = painter.device();
        const int margin = device->logicalDpiX() / 2;
        const QRect area(margin, margin, device->width() - 2 * margin, device->height() - 2 * margin);
        const QSize natural(m_picture.width() * device->logicalDpiX() / 96,
                            m_picture.height() * device->logicalDpiY() / 96);
        QSize size = natural.boundedTo(area.size());
        size = natural.scaled(size, Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(area.topLeft(), size), m_picture);
    }

private:
    QPixmap m_picture;
    QString m_name;
};

} // namespace

void printWindow(Session& session, QWidget& window)
{
    const WindowPage page(window.grab(), window.objectName());
    print::printPages(session.printers(), page, QString(), 1, session.settings.dataFolder);
}

} // namespace kx::common
