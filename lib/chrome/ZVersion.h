#pragma once

#include "ZMessageLibExport.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The about window: the product's picture, name and version, a rights line and a notice against
// unauthorised copying, and "OK", which is the accept button, so Enter closes the window too.
// A fixed 316 × 173 dialog without maximise or minimise button, centred on the screen when it
// opens; the host shows it (show() or exec()).
//
// The version shown is the product's; the library's own version is the one its build and
// package files carry, and the two are kept apart.
class ZM_EXPORT ZVersion : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{316, 173};

    explicit ZVersion(QWidget* p_hParent = nullptr);

    static QString Title();
    static QString VersionText();
    static QString RightsText();
    static QString NoticeText();

protected:
    void showEvent(QShowEvent* p_hEvent) override;

private:
    QLabel* NewLabel(const QString& p_sText, const QPoint& p_ptAt, const char* p_szName);
    void CentreOnScreen();

    QLabel* pictureBox1;
    QLabel* label2;
    QLabel* m_hLabelRights;
    QLabel* m_hLabelNotice;
    QPushButton* m_hBtnOK;
};
