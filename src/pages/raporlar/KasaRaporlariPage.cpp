/*
 * Draws the cash report by rebuilding the whole list each time: a heading, a waiting indicator,
 * then the balance cards and the movement grid once both answers are in. A submitted search, a
 * closed filter dialog and the retry all end in the same redraw, which fetches with the filter
 * held in the shared state. Each redraw takes a new run number, so answers to an older one are
 * dropped.
 */
#include "KasaRaporlariPage.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "RaporCercevesi.h"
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
        // The text has to be in the filter before the redraw, because the fetch that ciz starts
        // takes its copy of the filter then.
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

    auto *bekle = KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Yukleniyor, L("bekleyinMetni"));
    m_liste->addStretch(1);
    // The number is raised before the run starts: with runs 1 and 2 both waiting, run 1 finds
    // m_calisma at 2 and draws nothing.
    yukle(++m_calisma, bekle);
}

QCoro::Task<void> KasaRaporlariPage::yukle(quint64 no, QPointer<QWidget> bekle)
{
    QPointer<KasaRaporlariPage> ben(this);
    const auto durum = m_state;
    // both are asked at once; the page waits for the two answers and then says one thing
    auto bakiyeGorevi = durum->bakiyeler();
    auto hareketGorevi = durum->hareketler();
    QString bakiyeNedeni, hareketNedeni;
    const std::optional<QWidget *> kartlar = co_await raporCalistir(std::move(bakiyeGorevi), &bakiyeNedeni);
    const std::optional<QWidget *> tablo = co_await raporCalistir(std::move(hareketGorevi), &hareketNedeni);
    // Both widgets get an owner before the check below, so an early return deletes them; a failed
    // part gives null here.
    std::unique_ptr<QWidget> kartlarSahibi(kartlar.value_or(nullptr));
    std::unique_ptr<QWidget> tabloSahibi(tablo.value_or(nullptr));
    // a newer search or filter has drawn the page again
    if (!ben || no != m_calisma)
        co_return;
    // Deleting a widget also takes it out of its layout, so this comes before the count is read.
    delete bekle.data();
    int yer = m_liste->count() - 1; // before the stretch
    if (kartlarSahibi) {
        kartlarSahibi->setObjectName(L("bakiyeAlani"));
        // The position moves on only when the cards were added, so the grid follows them or takes
        // their place.
        m_liste->insertWidget(yer++, kartlarSahibi.release());
    }
    if (tabloSahibi) {
        tabloSahibi->setObjectName(L("hareketAlani"));
        m_liste->insertWidget(yer++, tabloSahibi.release());
    }
    if (!kartlar || !tablo) {
        const QString neden = !bakiyeNedeni.isEmpty() ? bakiyeNedeni : hareketNedeni;
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [ben] {
            if (ben)
                ben->ciz();
        }, { neden, false });
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("kasa_raporlari")), neden);
    }
}

QCoro::Task<void> KasaRaporlariPage::filtreAc(QString iconId)
{
    QPointer<KasaRaporlariPage> ben(this);
    const auto durum = m_state;
    // The call gets the address of the filter inside the state, so the local shared pointer must
    // hold the state until the dialog returns.
    co_await durum->back.kasaRaporfiltre(iconId, &durum->filtre, this);
    if (!ben)
        co_return;
    ciz();
}
