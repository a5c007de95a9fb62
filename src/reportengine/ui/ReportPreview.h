#pragma once

#include "platform/print/printers.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace kx {

class Interaction;

// The preview's "Print": one of the workstation's devices (the session's catalogue, the built-in PDF
// printer among them) and the number of copies.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    struct Choice {
        QString deviceName;
        int copies = 1;
    };
    PrintDialog(const QStringList& devices, const QString& defaultDevice, QWidget* parent = nullptr);
    Choice choice() const;

    QComboBox* cboPrinter = nullptr;
    QSpinBox* spnCopies = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The report preview window: pages one at a time, zoom, paging, printing on the workstation's
// printers and saving as PDF (the data folder's "PDF/" folder is offered first).
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(const PageSource& pages, const QString& title, Interaction& ui,
                  const PrinterCatalog& printers, QString dataFolder, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    void showPage(int index);
    // Zoom in percent of the page's real size; 0 fits the page's width into the window.
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    const QImage& pageImage() const { return m_image; }

    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QLabel* lblPage = nullptr;
    QComboBox* cboZoom = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSavePdf = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void printPages();
    void savePdf();

    const PageSource& m_pages;
    Interaction& m_ui;
    const PrinterCatalog& m_printers;
    QString m_dataFolder;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_view = nullptr;
    QImage m_image;
    int m_page = 0;
    int m_zoom = 100;
};

} // namespace kx
