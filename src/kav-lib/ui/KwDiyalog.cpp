#include "KwDiyalog.h"

#include "KwDil.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QKeyEvent>

KwDiyalog::KwDiyalog(QWidget *baglam, bool kapatilabilir)
    : QDialog(pencere(baglam))
    , m_kapatilabilir(kapatilabilir)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
}

QWidget *KwDiyalog::pencere(QWidget *baglam)
{
    return baglam ? baglam->window() : nullptr;
}

void KwDiyalog::keyPressEvent(QKeyEvent *e)
{
    // Alt+Left is a back key as Escape is, in a dialog as on a page.
    const bool altSol = e->key() == Qt::Key_Left && e->modifiers() == Qt::AltModifier;
    if ((e->key() == Qt::Key_Escape || altSol) && !m_kapatilabilir) {
        e->accept();
        return;
    }
    if (altSol) {
        e->accept();
        reject();
        return;
    }
    if (m_varsayilanDugmesiz && e->modifiers() == Qt::NoModifier
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void KwDiyalog::closeEvent(QCloseEvent *e)
{
    if (!m_kapatilabilir && result() == 0 && isVisible() && e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void kaydirmaliSecimiAc(KwDiyalog *d, QVBoxLayout *kok, QWidget *icerik)
{
    auto *alan = new QScrollArea;
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidget(icerik);
    kok->addWidget(alan);
    auto *tamam = new QPushButton(KwDil::metin(QStringLiteral("tamam")));
    tamam->setProperty("kwTur", QStringLiteral("metin"));
    tamam->setAutoDefault(false);
    QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
    kok->addWidget(tamam, 0, Qt::AlignRight);
    d->open();
}
