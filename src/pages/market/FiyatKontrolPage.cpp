/*
 * Builds the price check screen on top of FiyatKontrolPageState: a search bar with a scan button
 * and, below it, a body that is thrown away and built again after each degisti signal. Input goes
 * to the state object, which changes its product and signals back, so the page keeps no product of
 * its own. Typed prices leave that loop: fiyatYazildi stores them without a signal, so the field
 * being typed in is not torn down. The update button is rebuilt with the body, while the
 * KwKaydetEylemi that runs it lives as long as the page.
 */
#include "FiyatKontrolPage.h"

#include "KavMetin.h"
#include "KwAramaSecenekleri.h"
#include "BllResim.h"
#include "FiyatKontrolPageState.h"
#include "KavDeger.h"
#include "KavTarih.h"
#include "KwAgResmi.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

QString T(const char *s)
{
    return Static::getLangData(L(s));
}

constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t depoIkonu = 0xe1bd; // warehouse

// Product names and codes come from data, so the text is forced to plain: a name holding "<b>" is
// shown as written and not rendered as markup. The label has no parent until a layout takes it.
QLabel *etiket(const QString &metin, bool kalin = false, const QString &ad = {})
{
    auto *l = new QLabel(metin);
    l->setTextFormat(Qt::PlainText);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Gives an empty cell for a date that cannot be read or is not valid, so the table never shows a
// made-up day.
QString kisaTarih(const QVariant &v)
{
    const std::optional<KavTarih> t = KavTarih::oku(v.toString());
    return t && t->gecerli() ? Ortak::tarihGoster(t->zaman) : QString();
}

} // namespace

FiyatKontrolPage::FiyatKontrolPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new FiyatKontrolPageState(this))
{
    setObjectName(L("fiyatKontrolPage"));
    // Dialogs and pages opened by the state object hang on this widget, so it is set before any
    // button can start a search.
    m_state->baglam = this;
    // the update is busy while it travels: a second press sends nothing
    m_guncelle = new KwKaydetEylemi(this);
    auto *cerceve = new KwListeCercevesi(this, T("fiyat_islemleri"));
    QPointer<FiyatKontrolPage> ben(this);
    KwSearchBar::Ayarlar a;
    // The options button is given the address of the state's own parameter map, not a copy; the
    // callback then saves that map. The state is a child of this page, which keeps the address
    // valid while the page lives.
    a.prefix = KwAramaSecenekleri::dugme(&m_state->aramaParametreleri, [ben] {
        if (ben)
            ben->m_state->aramaParametreleriniSakla();
    });
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, Static::renkGetir());
    connect(kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    a.suffix = kamera;
    a.onSubmit = [ben](QString t) {
        if (ben)
            ben->m_state->stokAra(t);
    };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));
    m_govde = cerceve->listeEkle();
    // Queued: a redraw deletes the field whose typing or button started it.
    connect(
        m_state, &FiyatKontrolPageState::degisti, this, [this] { yenile(); }, Qt::QueuedConnection);
    // Nothing has signalled yet, so the first draw is asked for directly; with no product it shows
    // the select button.
    yenile();
}

// Rebuilds the whole body from the state. Anything kept only in a body widget, such as focus or
// scroll position, is lost here, and pointers to those widgets must not be stored across calls.
void FiyatKontrolPage::yenile()
{
    KwListeCercevesi::temizle(m_govde);
    QPointer<FiyatKontrolPage> ben(this);
    // Without a product the body is a single centred button, held in the middle by the two
    // stretches. It searches with an empty text.
    if (!m_state->urun) {
        auto *b = new QPushButton(T("urun_sec"));
        b->setObjectName(L("urunSecButonu"));
        connect(b, &QPushButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->stokAra(QString());
        });
        m_govde->addStretch(1);
        m_govde->addWidget(b, 0, Qt::AlignCenter);
        m_govde->addStretch(1);
        return;
    }
    const QVariantMap u = *m_state->urun;
    const ResimOgesi resim = BllResim().resimGetirWidget(u.value(L("LOGICALREF")), 1, 200);
    auto *r = new KwAgResmi(resim.adres, resim.genislik, resim.yedekResim);
    r->setAlignment(Qt::AlignCenter);
    r->setFixedHeight(200);
    m_govde->addWidget(r);
    m_govde->addWidget(etiket(u.value(L("NAME")).toString(), true, L("urunAdi")));
    m_govde->addWidget(etiket(u.value(L("CODE")).toString()));
    m_govde->addWidget(etiket(FiyatKontrolPageState::birimKdv(u), false, L("birimKdv")));
    m_govde->addWidget(
        etiket(Ortak::formatMoney(u.value(L("FIYAT_OBJ")).toMap().value(L("PRICE"))), true, L("guncelFiyat")));
    m_govde->addWidget(etiket(u.value(L("UNIT_BARCODE")).toString()));
    auto *stok = new QHBoxLayout;
    // A missing stock value is written as 0, so the label does not end after its caption.
    const QVariant cikis = u.value(L("CIKIS"));
    stok->addWidget(etiket(T("depo_stok_miktari") + (bos(cikis) ? L("0") : cikis.toString())), 1);
    auto *depo = KwListeCercevesi::ikonButonu(L("stokDepoDurumu"), depoIkonu, Static::renkGetir());
    connect(depo, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->stokDepoDurumu();
    });
    stok->addWidget(depo);
    m_govde->addLayout(stok);

    // One right decides both things below: whether the update button exists and whether the price
    // fields accept typing.
    const bool yetkili = FiyatKontrolPageState::guncelleyebilir();
    if (yetkili) {
        auto *baslik = new QHBoxLayout;
        baslik->addWidget(etiket(T("stok_fiyat_listesi")), 1);
        auto *guncelle = new QPushButton(T("guncelle"));
        guncelle->setObjectName(L("guncelleButonu"));
        guncelle->setFlat(true);
        QFont f = guncelle->font();
        f.setBold(true);
        guncelle->setFont(f);
        // The new button is handed to the long-lived action object, so the busy state is not tied
        // to a button that a redraw deletes.
        m_guncelle->dugme(guncelle, [ben]() -> QCoro::Task<void> {
            if (ben)
                co_await ben->m_state->fiyatGuncelle();
        });
        baslik->addWidget(guncelle);
        m_govde->addLayout(baslik);
    }

    const QVariantList liste = m_state->fiyatListesi();
    auto *tablo = new QTableWidget(int(liste.size()), 6);
    tablo->setObjectName(L("fiyatTablosu"));
    tablo->setHorizontalHeaderLabels(
        { T("durum"), T("fiyat"), T("yetki_kodu"), T("tur"), T("baslangic_tarihi"), T("bitis_tarihi") });
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tablo->setMinimumHeight(200);
    for (int i = 0; i < liste.size(); ++i) {
        const QVariantMap e = liste.at(i).toMap();
        // The fallback -1 matters because 0 means active here: an entry without ACTIVE is shown as
        // passive. In the type column below, 1 is a purchase price and anything else a sales
        // price.
        tablo->setItem(i, 0, new QTableWidgetItem(tamsayi(e.value(L("ACTIVE")), -1) == 0 ? T("aktif") : T("pasif")));
        const QVariant fiyat = e.value(L("PRICE"));
        // a price is never negative; junk keeps the last good price
        KwSayiAlani::Ayarlar a;
        a.deger = Ortak::sayiGirdisi(fiyat).value_or(0);
        // The table row doubles as the index into the price list, as rows are made in list order.
        // Sorting or filtering this table would send a typed price to the wrong entry.
        a.degisti = [ben, i](double d) {
            if (ben)
                ben->m_state->fiyatYazildi(i, d);
        };
        auto *alan = new KwSayiAlani(a);
        alan->setObjectName(L("fiyatAlani"));
        // The field is still used without the right, so the price looks the same but cannot be
        // changed.
        alan->satir()->setReadOnly(!yetkili);
        tablo->setCellWidget(i, 1, alan);
        tablo->setItem(i, 2, new QTableWidgetItem(e.value(L("CYPHCODE")).toString()));
        tablo->setItem(i, 3, new QTableWidgetItem(tamsayi(e.value(L("PTYPE")), 0) == 1 ? T("alis") : T("satis")));
        tablo->setItem(i, 4, new QTableWidgetItem(kisaTarih(e.value(L("BEGDATE")))));
        tablo->setItem(i, 5, new QTableWidgetItem(kisaTarih(e.value(L("ENDDATE")))));
    }
    m_govde->addWidget(tablo);
    m_govde->addStretch(1);
}
