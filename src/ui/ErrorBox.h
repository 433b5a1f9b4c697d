#pragma once

#include "common/KarveloError.h"

#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace karvelo {

// The standard error box: caption "Karvelo", error icon, one OK button, and the message
// with a full stop added when it does not already end in one. Modal; returns when closed.
void showErrorBox(const QString &message, QWidget *parent = nullptr);

// The message as the error box shows it (a full stop added when missing).
QString errorBoxText(const QString &message);

// Runs an event handler's body; a failure it does not handle itself ends the body and
// reaches the user in the standard error box. Returns false when the body failed.
template <typename Body>
bool guarded(QWidget *parent, Body &&body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const KarveloError &e) {
        showErrorBox(e.message(), parent);
    } catch (const std::exception &e) {
        showErrorBox(QString::fromLocal8Bit(e.what()), parent);
    }
    return false;
}

} // namespace karvelo
