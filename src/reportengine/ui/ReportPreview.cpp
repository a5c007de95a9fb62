/*
 * Builds the report preview window and its print dialog, drawing one page at a time from a
 * PageSource into a bitmap. Paging goes through showPage and zooming through setZoom; both end in
 * render, which reads m_page and m_zoom and leaves the picture in m_image and in the label.
 * Printing and saving hand the page source itself to the print functions, so neither depends on
 * the zoom or the bitmap. The page source, the Interaction and the printer catalogue are held by
 * reference and must outlive the window.
 */
#include "reportengine/ui/ReportPreview.h"

#include "platform/error.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "reportengine/report.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kx {

namespace {
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // a paging button. With this off, Enter goes to a button made default by name, as cmdOK is.
    b->setAutoDefault(false);
    return b;
}
} // namespace

PrintDialog::PrintDialog(const QStringList& devices, const QString& defaultDevice, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Print"));
    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->addItems(devices);
    // indexOf gives -1 when the default device is not in the list, which would leave nothing
    // selected; the first device is taken instead. With an empty list the box stays empty and
    // choice() returns an empty name.
    cboPrinter->setCurrentIndex(std::max(0, static_cast<int>(devices.indexOf(defaultDevice))));
    spnCopies = new QSpinBox(this);
    spnCopies->setObjectName(QStringLiteral("spnCopies"));
    spnCopies->setRange(1, 99);
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Printer:"), cboPrinter);
    form->addRow(QStringLiteral("&Copies:"), spnCopies);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the boxes as they stand, whether or not the dialog was accepted, so the caller checks the
// result of exec first.
PrintDialog::Choice PrintDialog::choice() const
{
    return {cboPrinter->currentText(), spnCopies->value()};
}

ReportPreview::ReportPreview(const PageSource& pages, const QString& title, Interaction& ui,
                             const PrinterCatalog& printers, QString dataFolder, QWidget* parent)
    : QDialog(parent), m_pages(pages), m_ui(ui), m_printers(printers), m_dataFolder(std::move(dataFolder))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title.isEmpty() ? pages.documentName() : title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 760);

    cmdFirst = button(QStringLiteral("cmdFirst"), QStringLiteral("|<"), this);
    cmdPrevious = button(QStringLiteral("cmdPrevious"), QStringLiteral("<"), this);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setMinimumWidth(110);
    lblPage->setAlignment(Qt::AlignCenter);
    cmdNext = button(QStringLiteral("cmdNext"), QStringLiteral(">"), this);
    cmdLast = button(QStringLiteral("cmdLast"), QStringLiteral(">|"), this);
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    // The item data is the zoom in percent, with 0 for the page width, the same coding as m_zoom.
    // setZoom finds its entry by this value, not by the caption.
    cboZoom->addItem(QStringLiteral("Page Width"), 0);
    for (int z : {50, 75, 100, 125, 150, 200})
        cboZoom->addItem(QStringLiteral("%1%").arg(z), z);
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("&Print..."), this);
    cmdSavePdf = button(QStringLiteral("cmdSavePdf"), QStringLiteral("&Save as PDF..."), this);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"), this);

    auto* bar = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(cmdFirst), static_cast<QWidget*>(cmdPrevious), static_cast<QWidget*>(lblPage),
          static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(cmdLast), static_cast<QWidget*>(cboZoom)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdSavePdf);
    bar->addWidget(cmdClose);

    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("pageView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setWidget(m_view);
    // The label grows with the area, so a small page stays centred, while a page larger than the
    // area brings up scroll bars.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Resizes of the scroll area reach eventFilter through this, which redraws a page fitted to
    // the width.
    m_scroll->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(cmdFirst, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { showPage(m_pages.pageCount() - 1); });
    // Connected after the box is filled: the first addItem changes the current index and would
    // otherwise call setZoom before the view exists.
    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(cboZoom->itemData(i).toInt()); });
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPreview::printPages);
    connect(cmdSavePdf, &QPushButton::clicked, this, &ReportPreview::savePdf);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // The shortcuts work without looking at the button states, so they may ask for a page before
    // the first or after the last; showPage brings the number back into range.
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(m_page + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(m_page - 1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this, [this] { showPage(0); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this, [this] { showPage(m_pages.pageCount() - 1); });
    new QShortcut(QKeySequence::Print, this, [this] { printPages(); });

    // Zero matches the box's first entry, which is already current. It is set directly because
    // setZoom would draw the page once more before showPage does.
    m_zoom = 0;
    showPage(0);
}

void ReportPreview::showPage(int index)
{
    const int count = m_pages.pageCount();
    // With 5 pages, index 5 becomes 4 and -1 becomes 0. The inner max keeps the upper bound from
    // being -1 for an empty source, since clamp needs its bounds in order.
    m_page = std::clamp(index, 0, std::max(0, count - 1));
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(count == 0 ? 0 : m_page + 1).arg(count));
    cmdFirst->setEnabled(m_page > 0);
    cmdPrevious->setEnabled(m_page > 0);
    // With no pages this compares 0 with -1, so all four paging buttons are off and the label
    // reads "Page 0 of 0".
    cmdNext->setEnabled(m_page < count - 1);
    cmdLast->setEnabled(m_page < count - 1);
    render();
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(int percent)
{
    m_zoom = std::max(0, percent);
    // A percentage the box does not list, such as 80, is still used for drawing; findData then
    // gives -1 and the box keeps its former entry.
    const int i = cboZoom->findData(m_zoom);
    if (i >= 0 && i != cboZoom->currentIndex()) {
        // Without the blocker the index change would come back into setZoom and draw the page
        // twice.
        const QSignalBlocker block(cboZoom);
        cboZoom->setCurrentIndex(i);
    }
    render();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The page follows the width of its area, which is only known once the window is laid out.
    if (watched == m_scroll && event->type() == QEvent::Resize && m_zoom == 0) render();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::render()
{
    // An empty source has no page to paint, so the last picture is dropped and pageImage() returns
    // a null image.
    if (m_pages.pageCount() == 0) {
        m_image = QImage();
        m_view->clear();
        return;
    }
    // The layout is in points, 72 to the inch. At 96 logical dpi and a zoom of 150 the page is
    // drawn at 144 dpi, so 8.5 inches become 1224 pixels.
    const QSizeF inches = m_pages.pageLayout().fullRectPoints().size() / 72.0;
    double dpi = logicalDpiX() * m_zoom / 100.0;
    if (m_zoom == 0) {
        // Measured without the scroll bar, so that its coming and going does not change the zoom.
        const int room = m_scroll->width() - m_scroll->verticalScrollBar()->sizeHint().width() -
                         2 * m_scroll->frameWidth() - 24;
        // A room of 850 pixels for an 8.5 inch page gives 100 dpi. The floor of 20 keeps the image
        // size positive when the area is very narrow and the room comes out small or negative.
        dpi = std::max(20.0, room / inches.width());
    }
    QImage image(QSize(qRound(inches.width() * dpi), qRound(inches.height() * dpi)), QImage::Format_RGB32);
    // Qt wants dots per metre, so 100 dpi becomes 3937. The painter takes its resolution from the
    // image, so fonts sized in points grow with the zoom. This has to be set before the painter is
    // opened.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds uninitialised pixels, so the paper is filled before painting.
    image.fill(Qt::white);
    {
        // The painter ends with this block, so the drawing is finished before the image is shared
        // and turned into a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_pages.paintPage(painter, m_page);
    }
    m_image = image;
    m_view->setPixmap(QPixmap::fromImage(m_image));
}

void ReportPreview::printPages()
{
    // The dialog is built inside the try as well, so an Error from listing the devices is shown
    // the same way as one from printing.
    try {
        PrintDialog dialog(m_printers.deviceNames(), m_printers.defaultDeviceName(), this);
        if (m_ui.exec(dialog) != QDialog::Accepted) return;
        const PrintDialog::Choice choice = dialog.choice();
        print::printPages(m_printers, m_pages, choice.deviceName, choice.copies, m_dataFolder);
    } catch (const Error& e) {
        report::showPrintError(m_ui, e.number());
    }
}

void ReportPreview::savePdf()
{
    QFileDialog dialog(this, QStringLiteral("Save as PDF"));
    dialog.setObjectName(QStringLiteral("SavePdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    // A name typed without an extension gets .pdf.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    try {
        dialog.setDirectory(print::pdfFolder(m_dataFolder));
    } catch (const Error&) {
        // The folder cannot be made: the data folder itself, so the report can still be saved.
        dialog.setDirectory(m_dataFolder);
    }
    // Selected after the folder is set, because a bare file name is taken within the dialog's
    // current directory.
    dialog.selectFile(m_pages.documentName() + QStringLiteral(".pdf"));
    if (m_ui.exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        print::writePdf(m_pages, dialog.selectedFiles().constFirst());
    } catch (const Error& e) {
        m_ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
    }
}

} // namespace kx
