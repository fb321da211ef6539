#include "KasaRaporlariPage.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "KwUI.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

KasaRaporlariPage::KasaRaporlariPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<KasaRaporlariPageState>())
{
    setObjectName(L("kasaRaporlariPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("kasa_raporlari")));
    QPointer<KasaRaporlariPage> ben(this);
    KwSearchBar::Ayarlar a;
    a.icons = { { KwIkon::ikon(KwIkon::filtre, Static::renkGetir()), Static::renkGetir(), L("iconFiltre") } };
    a.onIconPressed = [ben](const QString &id) {
        if (ben)
            ben->filtreAc(id);
    };
    a.onSubmit = [ben](const QString &metin) {
        if (!ben)
            return;
        ben->m_state->aramaYap(metin);
        ben->ciz();
    };
    m_arama = cerceve->aramaEkle(a, L("raporArama"));
    m_liste = cerceve->listeEkle();
    ciz();
}

KasaRaporlariPage::~KasaRaporlariPage() = default;

void KasaRaporlariPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    auto *baslik = new QWidget;
    auto *s = new QHBoxLayout(baslik);
    s->setContentsMargins(0, 0, 0, 0);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("money")), QColor(0xFF, 0x57, 0x22), 22));
    s->addWidget(ikon);
    auto *metin = new QLabel(Static::getLangData(L("kasalar")));
    metin->setObjectName(L("kasalarBasligi"));
    metin->setStyleSheet(L("color: #FF5722; font-weight: bold;"));
    s->addWidget(metin, 1);
    m_liste->addWidget(baslik);

    KwUI ui;
    QWidget *kartlar = ui.getFutureBuilderContent(m_state->bakiyeler());
    kartlar->setObjectName(L("bakiyeAlani"));
    m_liste->addWidget(kartlar);
    QWidget *tablo = ui.getFutureBuilderContent(m_state->hareketler());
    tablo->setObjectName(L("hareketAlani"));
    m_liste->addWidget(tablo);
    m_liste->addStretch(1);
}

QCoro::Task<void> KasaRaporlariPage::filtreAc(QString iconId)
{
    QPointer<KasaRaporlariPage> ben(this);
    const auto durum = m_state;
    co_await durum->back.kasaRaporfiltre(iconId, &durum->filtre, this);
    if (!ben)
        co_return;
    ciz();
}
