// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

/// Makes the application. When the window system cannot be reached (no
/// display, a display that does not answer, a platform that cannot be
/// loaded), Qt would abort: instead one line in the user's language goes to standard error
/// and the program ends with status 1. Qt's own messages of a start-up that
/// succeeds are passed on as they came.
std::unique_ptr<QApplication> CreaApplicazione(int& argc, char** argv);

/// The line printed when no display can be used, after the environment.
QString MotivoSenzaSchermo();
