#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

// Finding and driving the kit's dialogs from a test, as a user would.
namespace KwTest {

// The top-most visible dialog among the top-level widgets, waiting up to beklemeMs for one.
QDialog *acikDiyalog(int beklemeMs = 2000);
// Every visible dialog, oldest first.
QList<QDialog *> acikDiyaloglar();
// The button of the dialog (the open one when none is given) whose text is metin.
QAbstractButton *buton(const QString &metin, QWidget *kok = nullptr);
// Clicks that button; false when there is none.
bool butonaBas(const QString &metin, QWidget *kok = nullptr);
// The texts of the labels and buttons shown in the widget.
QStringList metinler(QWidget *kok);
// The texts of the labels under the widget that would be drawn as markup: text that looks
// like rich text in a label that does not read it as plain text.
QStringList zenginEtiketler(QWidget *kok);
// Waits until no dialog is visible; false on time-out.
bool diyalogKalmadi(int beklemeMs = 2000);
// Whether the loading overlay is up over the widget's window: it takes that window's keys.
bool yuklemeOrtusuAcik(QWidget *w);

// Grabs the widget into a PNG file; true when written.
bool ekranGoruntusu(QWidget *w, const QString &dosya);

} // namespace KwTest
