/*
 * Draws the stock movement report: a searchable table, a footer with the totals and, outside the
 * salesman's view, a drawer of filter fields. The fields write straight into the state's filter,
 * and a query runs only on a search, the drawer's callback or a product choice. Each query goes
 * through the state; on success ciz hands the rows to the table, which fills in the background and
 * then signals that the totals may be written. The callbacks and coroutines hold a guarded pointer
 * to the page or a share of the state, because either kind can run after the page has closed.
 */
#include "StokRaporlariPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

QLabel *kalin()
{
    auto *l = new QLabel;
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

StokRaporlariPage::StokRaporlariPage(StokRaporlariPageState::Argumanlar a, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<StokRaporlariPageState>(std::move(a)))
{
    setObjectName(L("stokRaporlariPage"));
    // The state must exist by now: whether it is a salesman's view decides if the profit columns
    // are made.
    m_cerceve = std::make_unique<RaporCercevesi>(
        this, D("stok_hareket"), StokRaporlariPageState::sutunlar(!m_state->satisElemaniGorunumu));
    QPointer<StokRaporlariPage> ben(this);
    // Does the same as the state's ara, but through the page's own raporGetir, so that the outcome
    // is also drawn.
    m_arama = m_cerceve->aramaEkle([ben](const QString &t) {
        if (!ben)
            return;
        ben->m_state->filtre.insert(L("ARANAN"), t);
        ben->raporGetir();
    });

    auto *alt = new QWidget;
    auto *s = new QHBoxLayout(alt);
    s->setContentsMargins(0, 0, 0, 0);
    m_toplamTutar = kalin();
    m_toplamTutar->setObjectName(L("toplamTutar"));
    m_toplamMiktar = kalin();
    m_toplamMiktar->setObjectName(L("toplamMiktar"));
    s->addWidget(m_toplamTutar);
    s->addWidget(m_toplamMiktar);
    tablo()->footerWidget = alt;
    // Connected before the first ciz, so the end of the first fill is not missed.
    connect(tablo(), &KwAdvancedTable::doldu, this, &StokRaporlariPage::toplamlariYaz);

    // Without the drawer m_urun, m_ozelKod and m_personelYeri stay null, which is why later code
    // tests the first and the last of them.
    if (!m_state->satisElemaniGorunumu)
        cekmeceAlanlari(m_cerceve->cekmeceEkle(
            [ben] {
                if (ben)
                    ben->raporGetir();
            },
            D("Filter")));
    ciz();
    raporGetir();
    // The users come from the local table: no need to wait for the report.
    m_state->personelleriGetir();
    if (m_personelYeri) {
        // Filled before the box is made, since the box gets a pointer to this list. It is a member
        // because the box outlives the constructor.
        m_secilenPersoneller = m_state->filtre.value(L("SATIS_PERSONELI_LIST")).toList();
        const auto durum = m_state;
        // The choice goes into the filter at once but takes effect only with the next query.
        auto *secim = new KwMultipleSelectBox(D("Personel"), L("CLIENT_SLSMAN_REF"), L("CLIENT_NAME"), nullptr,
            m_state->personeller, &m_secilenPersoneller,
            [durum](const QVariantList &l) { durum->filtre.insert(L("SATIS_PERSONELI_LIST"), l); });
        secim->setObjectName(L("personelSecimi"));
        m_personelYeri->addWidget(secim);
    }
}

StokRaporlariPage::~StokRaporlariPage() = default;

KwAdvancedTable *StokRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

void StokRaporlariPage::cekmeceAlanlari(QVBoxLayout *k)
{
    const auto durum = m_state;
    const auto tarih = [&](const char *anahtar, const char *baslik, const char *ad) {
        KwDateTime::Ayarlar a;
        a.value = durum->filtre.value(L(anahtar)).toDateTime().date();
        a.title = new QLabel(D(baslik));
        // The lambda keeps anahtar as a bare pointer, which holds because the callers pass string
        // literals; a temporary string's text would be gone by the time a date changes.
        a.onChanged = [durum, anahtar](const QVariant &v) { durum->tarihDegisti(L(anahtar), v); };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(L(ad));
        k->addWidget(alan);
        KwListeCercevesi::ayracEkle(k);
    };
    tarih("TARIH1", "baslangic_tarihi", "baslangicTarihi");
    tarih("TARIH2", "bitis_tarihi", "bitisTarihi");

    k->addWidget(new QLabel(D("Malzeme")));
    m_urun = new QPushButton;
    m_urun->setObjectName(L("urunSecimi"));
    m_urun->setFlat(true);
    QPointer<StokRaporlariPage> ben(this);
    connect(m_urun, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->stokKartiSec();
    });
    k->addWidget(m_urun);
    KwListeCercevesi::ayracEkle(k);

    // Only a place is reserved here, to keep the order of the fields; the constructor adds the
    // user choice once the list of users has been read.
    m_personelYeri = new QVBoxLayout;
    k->addLayout(m_personelYeri);
    KwListeCercevesi::ayracEkle(k);

    const auto yazi = [&](const QString &ipucu, const char *anahtar, const char *ad) {
        auto *e = new QLineEdit(durum->filtre.value(L(anahtar)).toString());
        e->setObjectName(L(ad));
        e->setPlaceholderText(ipucu);
        // Each keystroke updates the filter without running a query. The lambda holds the state
        // rather than the page.
        connect(e, &QLineEdit::textChanged, this,
            [durum, anahtar](const QString &t) { durum->filtre.insert(L(anahtar), t); });
        return e;
    };
    auto *ozel = new QHBoxLayout;
    m_ozelKod = yazi(D("ozel_kod"), "SPECODE1", "ozelKod1");
    ozel->addWidget(m_ozelKod, 1);
    QToolButton *kodSec
        = KwListeCercevesi::ikonButonu(L("ozelKodSecimi"), KwIkon::ara, palette().color(QPalette::Highlight));
    connect(kodSec, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->ozelKodSec();
    });
    ozel->addWidget(kodSec);
    k->addLayout(ozel);
    KwListeCercevesi::ayracEkle(k);
    k->addWidget(yazi(D("ozel_kod") + L(" 2"), "SPECODE2", "ozelKod2"));
    KwListeCercevesi::ayracEkle(k);
    k->addWidget(yazi(D("ozel_hareket_kodu") + L(" 2"), "HAREKET_KODU", "hareketKodu"));
}

void StokRaporlariPage::ciz()
{
    // A busy year is a hundred thousand lines: the grid takes them off the screen's thread,
    // and the totals change with the rows they sum (toplamlariYaz, when the fill is done).
    tablo()->arkaPlandaDoldur(m_state->satirlar);
    if (m_urun) {
        const QVariantMap &u = m_state->secilenUrun;
        // The placeholder is ours to translate, a product's name is not.
        QString ad = u.value(L("NAME")).toString();
        // Only the entry made by urunYok carries -1. A product without LOGICALREF reads as 0 and
        // keeps its name untranslated.
        if (u.value(L("LOGICALREF")).toLongLong() == -1)
            ad = Static::getLangData(ad);
        m_urun->setText(ad);
    }
}

void StokRaporlariPage::toplamlariYaz()
{
    // Reads the totals stored with the rows instead of adding up the table, so a search or sort in
    // the grid does not alter them. The quantity is shown by unit, not as the single sum
    // toplamMiktar.
    m_toplamTutar->setText(D("Toplam Tutar: ") + Ortak::formatMoney(m_state->toplamTutar));
    m_toplamMiktar->setText(D("Toplam Miktar: ") + StokRaporlariPageState::miktarMetni(m_state->birimMiktarlari));
}

QCoro::Task<void> StokRaporlariPage::raporGetir()
{
    QPointer<StokRaporlariPage> ben(this);
    const auto durum = m_state;
    const bool alindi = co_await durum->raporGetir();
    if (!ben)
        co_return;
    // A run overtaken by a newer one also returns false, but without setting hata; unless hata is
    // already set, the frame is not told of a failure.
    if (alindi || durum->hata)
        m_cerceve->yuklemeSonucu(
            alindi,
            [ben] {
                if (ben)
                    ben->raporGetir();
            },
            durum->hataNedeni);
    if (!alindi)
        co_return;
    ciz();
}

QCoro::Task<void> StokRaporlariPage::stokKartiSec()
{
    QPointer<StokRaporlariPage> ben(this);
    const auto durum = m_state;
    // The state runs the query itself after the picker. Its result is not used here: the product
    // button must follow the new choice even when no rows were taken, and the table is then filled
    // again from the rows held.
    co_await durum->stokKartiSec(this);
    if (!ben)
        co_return;
    ciz();
}

QCoro::Task<void> StokRaporlariPage::ozelKodSec()
{
    QPointer<StokRaporlariPage> ben(this);
    const auto durum = m_state;
    const bool secildi = co_await durum->ozelKodSec(this);
    if (!ben || !secildi)
        co_return;
    // Setting the text fires textChanged, which writes the same code back to SPECODE1 and does no
    // harm. No query follows; the user may still change other fields before running the filter.
    m_ozelKod->setText(durum->filtre.value(L("SPECODE1")).toString());
}
