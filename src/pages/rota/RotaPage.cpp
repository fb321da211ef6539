/*
 * Hosts one of two route pages as its only content, chosen by the GELISMIS_ROTA_KULLAN setting.
 * The choice is made on construction and compared again at each show, where the content is rebuilt
 * only if the setting has changed.
 */
#include "RotaPage.h"

#include "LogoRotaPage.h"
#include "Static.h"
#include "V806RotaPage.h"

#include <QVBoxLayout>

RotaPage::RotaPage(QWidget *parent)
    : QWidget(parent)
    , m_kok(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("rotaPage"));
    m_kok->setContentsMargins(0, 0, 0, 0);
    sec();
}

bool RotaPage::gelismisRota()
{
    return Static::ayarlarJsonSistem().value(QStringLiteral("GELISMIS_ROTA_KULLAN"), false).toBool();
}

void RotaPage::showEvent(QShowEvent *e)
{
    // A changed setting takes effect the next time the page is shown.
    if (gelismisRota() != m_gelismis)
        sec();
    QWidget::showEvent(e);
}

void RotaPage::sec()
{
    m_gelismis = gelismisRota();
    if (m_icerik) {
        m_kok->removeWidget(m_icerik);
        // deleteLater leaves the old page alive until control is back in the event loop.
        m_icerik->deleteLater();
    }
    m_icerik = m_gelismis ? static_cast<QWidget *>(new V806RotaPage) : new LogoRotaPage;
    m_kok->addWidget(m_icerik);
}
