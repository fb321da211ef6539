/*
 * Looks through the live widget tree for open dialogs, buttons and texts, and clicks or grabs what
 * it finds. acikDiyaloglar() supplies the ordered list on which the waiting functions and the
 * default dialog of buton() rest. The waits poll with QTest::qWait, so the application's events
 * keep running and dialogs can open or close meanwhile.
 */
#include "KwTestYardimcisi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>

namespace KwTest {

namespace {
// Dialogs drawn inside a window (the loading overlay) rather than as windows of their own.
QList<QDialog *> icindekiler(QWidget *pencere)
{
    QList<QDialog *> liste;
    // findChildren also returns dialogs that are windows themselves or sit inside another window;
    // those are dropped here so that no dialog is listed twice.
    for (QDialog *d : pencere->findChildren<QDialog *>())
        if (!d->isWindow() && d->window() == pencere && d->isVisible())
            liste.append(d);
    return liste;
}
} // namespace

bool yuklemeOrtusuAcik(QWidget *w)
{
    for (QDialog *d : w->window()->findChildren<QDialog *>(QStringLiteral("kwYukleme")))
        if (d->isVisible())
            return true;
    return false;
}

QList<QDialog *> acikDiyaloglar()
{
    QList<QDialog *> pencereler;
    // Dialogs drawn inside plain windows go straight into this list, and dialog windows are added
    // after the loop, so a dialog window counts as above them.
    QList<QDialog *> liste;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            pencereler.append(d);
        else if (w->isVisible())
            liste << icindekiler(w);
    }
    // Modal dialogs stack: the newest one is the active modal widget when there is one.
    if (QWidget *m = QApplication::activeModalWidget())
        if (auto *d = qobject_cast<QDialog *>(m); d && pencereler.removeOne(d))
            pencereler.append(d);
    // one drawn inside a dialog lies just above it
    for (QDialog *d : pencereler)
        liste << d << icindekiler(d);
    return liste;
}

QDialog *acikDiyalog(int beklemeMs)
{
    QDeadlineTimer son(beklemeMs);
    // The list is read before the deadline is tested, so a wait of 0 ms still looks once.
    for (;;) {
        const auto liste = acikDiyaloglar();
        if (!liste.isEmpty())
            return liste.last();
        if (son.hasExpired())
            return nullptr;
        QTest::qWait(10);
    }
}

QAbstractButton *buton(const QString &metin, QWidget *kok)
{
    // Without a root this waits up to the default 2000 ms for a dialog, then searches only the
    // top-most one.
    if (!kok)
        kok = acikDiyalog();
    if (!kok)
        return nullptr;
    for (auto *b : kok->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text() == metin)
            return b;
    return nullptr;
}

bool butonaBas(const QString &metin, QWidget *kok)
{
    QAbstractButton *b = buton(metin, kok);
    if (!b)
        return false;
    // Check boxes and radio buttons react only on their indicator and label, at the start.
    const bool isaretli = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
    // A null QPoint makes mouseClick aim at the centre; a check box 20 pixels high is clicked at
    // (6, 10) instead.
    QTest::mouseClick(b, Qt::LeftButton, {}, isaretli ? QPoint(6, b->height() / 2) : QPoint());
    return true;
}

QStringList zenginEtiketler(QWidget *kok)
{
    QStringList liste;
    if (!kok)
        return liste;
    // Hidden labels are looked at too, unlike in metinler().
    for (QLabel *l : kok->findChildren<QLabel *>())
        if (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(l->text()))
            liste << l->objectName() + QLatin1Char('=') + l->text();
    return liste;
}

QStringList metinler(QWidget *kok)
{
    QStringList liste;
    if (!kok)
        return liste;
    for (QWidget *w : kok->findChildren<QWidget *>()) {
        // Visibility is judged relative to kok, so the texts can be read even when kok itself has
        // not been shown.
        if (!w->isVisibleTo(kok))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
            liste << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
            liste << b->text();
    }
    return liste;
}

bool diyalogKalmadi(int beklemeMs)
{
    QDeadlineTimer son(beklemeMs);
    while (!acikDiyaloglar().isEmpty()) {
        if (son.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

bool ekranGoruntusu(QWidget *w, const QString &dosya)
{
    if (!w)
        return false;
    // A widget that was never shown may not have its style applied yet, which would change the
    // picture.
    if (!w->isVisible())
        w->ensurePolished();
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    return w->grab().save(dosya, "PNG");
}

} // namespace KwTest
