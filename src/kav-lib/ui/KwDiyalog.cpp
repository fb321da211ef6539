#include "KwDiyalog.h"

#include <QCloseEvent>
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
    if (e->key() == Qt::Key_Escape && !m_kapatilabilir) {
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
