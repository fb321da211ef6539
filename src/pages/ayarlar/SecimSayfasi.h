#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// The frame of the two choice editors: a title bar and, under the fields, a check-mark
// button that only closes the page (the choices are already in the settings map). The
// fields go into the returned column.
QVBoxLayout *secimSayfasiKur(QWidget *sayfa, const QString &baslik);
