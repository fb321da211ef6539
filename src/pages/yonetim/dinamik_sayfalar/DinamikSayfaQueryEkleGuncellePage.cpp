/*
 * Lets the user write one new query for a dynamic page and sends it to the service. The state
 * holds the record as a QVariantMap keyed by column name; the name field, the SQL field and the
 * kind box write into it as they change, and saving posts the whole map. After a stored answer
 * kaydet closes the page; after a refusal the page and the record stay as they are.
 */
#include "DinamikSayfaQueryEkleGuncellePage.h"

#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "YonetimKayitSonucu.h"
#include "YonetimYardim.h"
#include "KwKaydetEylemi.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// The record starts with ID -1, having none from the service yet, and with kind "L", so a query
// saved without touching the kind box still carries one.
DinamikSayfaQueryEkleGuncellePageState::DinamikSayfaQueryEkleGuncellePageState(qint64 sayfaId, QObject *parent)
    : QObject(parent)
    , m_sorgu { { L("ID"), -1 }, { L("DYN_PAGE_ID"), sayfaId }, { L("QUERY_NAME"), QString() },
        { L("QUERY_TYPE"), L("L") }, { L("QUERY"), QString() } }
{
}

void DinamikSayfaQueryEkleGuncellePageState::turSec(const QVariant &tur)
{
    // An empty choice keeps the kind already held, so clearing the box cannot blank the field.
    if (!KavDeger::bos(tur))
        m_sorgu.insert(L("QUERY_TYPE"), tur);
}

QCoro::Task<bool> DinamikSayfaQueryEkleGuncellePageState::queryEkle()
{
    const IslemSonucu cevap = co_await m_back.dinamikSayfaQueryEkleGuncelle(m_sorgu);
    co_return YonetimKayitSonucu::bildir(cevap, Static::getLangData(L("sorgu_ekle")));
}

// m_okunan copies the record out of m_durum in the initialiser list, so m_durum has to stay
// declared before it.
DinamikSayfaQueryEkleGuncellePage::DinamikSayfaQueryEkleGuncellePage(qint64 sayfaId, QWidget *parent)
    : QWidget(parent)
    , m_durum(new DinamikSayfaQueryEkleGuncellePageState(sayfaId, this))
    , m_okunan(m_durum->sorgu())
{
    setObjectName(L("dinamikSayfaQueryEkleGuncellePage"));
    kwKaydedilmemisSor(this, [this] { return !kwAyniDeger(m_durum->sorgu(), m_okunan); });
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("sorgu_ekle"));
    QToolButton *kaydetDugmesi = bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    kok->addWidget(bar);
    auto *icerik = new QWidget;
    auto *form = new QVBoxLayout(icerik);
    kok->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);

    QPointer<DinamikSayfaQueryEkleGuncellePageState> s(m_durum);
    KwInputField::Ayarlar ad;
    ad.labeltext = dil("sorgu_adi");
    ad.onChange = [s](QString t) {
        if (s)
            s->alanDegisti(L("QUERY_NAME"), t);
    };
    auto *adAlani = new KwInputField(ad);
    adAlani->setObjectName(L("QUERY_NAME"));
    form->addWidget(adAlani);
    // Only the kind box is redrawn on a choice: the fields keep what was typed.
    m_turYeri = new QVBoxLayout;
    form->addLayout(m_turYeri);
    turKutusu();
    KwInputField::Ayarlar sorgu;
    sorgu.labeltext = dil("sorgu");
    sorgu.minLines = 5;
    sorgu.maxLines = 6;
    sorgu.onChange = [s](QString t) {
        if (s)
            s->alanDegisti(L("QUERY"), t);
    };
    auto *sorguAlani = new KwInputField(sorgu);
    sorguAlani->setObjectName(L("QUERY"));
    form->addWidget(sorguAlani);
    form->addStretch(1);
}

void DinamikSayfaQueryEkleGuncellePage::turKutusu()
{
    KwListeCercevesi::temizle(m_turYeri);
    QPointer<DinamikSayfaQueryEkleGuncellePage> ben(this);
    auto *kutu = new KwSelectBox(dil("sorgu_turu"), Static::staticListe().value(L("DINAMIK_QUERY_TURLERI")),
        m_durum->sorgu().value(L("QUERY_TYPE")), L("ID"), L("NAME"), [ben](QVariant v) {
            if (!ben)
                return;
            ben->m_durum->turSec(v);
            // The choice arrives from inside the box that turKutusu is about to remove, so the
            // redraw waits for the next turn of the event loop. It then shows the kind the state
            // holds, also after an empty choice.
            QTimer::singleShot(0, ben, [ben] {
                if (ben)
                    ben->turKutusu();
            });
        });
    kutu->setObjectName(L("QUERY_TYPE"));
    m_turYeri->addWidget(kutu);
}

QCoro::Task<void> DinamikSayfaQueryEkleGuncellePage::kaydet()
{
    QPointer<DinamikSayfaQueryEkleGuncellePage> ben(this);
    const bool kapat = co_await m_durum->queryEkle();
    // The page can be destroyed while the request runs; ben is then null and there is nothing to
    // close.
    if (ben && kapat)
        kwSayfaKapat(ben);
}
