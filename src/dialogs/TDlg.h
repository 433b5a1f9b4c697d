#pragma once

#include "dialogs/siMsgDlg.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace karvelo {

class MessageLabel;

// The program's own message window: an icon and a title by kind, the message text, and
// either one "OK" button or "&Da"/"&Ne". It ends with QMessageBox::Ok, Yes or No; closing it
// any other way ends it as rejected. Shown by ShowDlg, one at a time.
class TDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TDlg(bool okOnly, QWidget *parent = nullptr);

    // Puts the message in place, sizes the window to it and shows the kind's icon and title.
    // Lines wider than about 540 pixels wrap; what does not fit on the screen is cut with "…".
    void setMessage(const QString &text, DlgKind kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void sbDaClick();
    void sbNeClick();
    void sbOKClick();

private:
    void FormCreate();
    void FormKeyDown(QKeyEvent *event);
    QSize frameExtent();
    void centreOnScreen();

    bool m_okOnly;

    QLabel *m_imgWarning;
    QLabel *m_imgError;
    QLabel *m_imgConfirmation;
    QLabel *m_imgInformation;
    MessageLabel *m_lblTekst;
    QWidget *m_Panel;
    QPushButton *m_sbDa;
    QPushButton *m_sbNe;
    QPushButton *m_sbOK;
};

} // namespace karvelo
