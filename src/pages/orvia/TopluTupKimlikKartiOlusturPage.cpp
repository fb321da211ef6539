/*
 * Creates a run of cylinder cards that share one owner and one cylinder type, shows them for
 * checking, and sends them to the service one at a time. The state holds the choices and the list
 * kartlar: uret fills it, kaldir removes a row, and kaydet leaves only the refused cards in it.
 * These changes are announced by degisti, on which the page rebuilds its selectors and resets the
 * list model. The model reads kartlar through a pointer and keeps no copy, so yenile has to follow
 * whenever that list changes.
 */
#include "TopluTupKimlikKartiOlusturPage.h"

#include "BllCariKart.h"
#include "BllTupKimlikKarti.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "OrviaTemizle.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t tupGlif = 0xe1b1;
constexpr char16_t temizleGlif = 0xe14c;

// Stands for "nothing chosen yet": the prompt sits in the field the selector displays, and
// LOGICALREF -1 makes uret refuse to run.
QVariantMap bos(const char *alan)
{
    return { { L("LOGICALREF"), qint64(-1) }, { L(alan), Static::getLangData(L("Seçmek için tıklayınız.")) } };
}

// A picker closed without a choice does not deliver a filled map, so both selectors use this test
// to keep the earlier choice.
bool secimVar(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantMap && !v.toMap().isEmpty();
}

QString iso(const QDateTime &t)
{
    return KavTarih::from(t).yaz();
}

// The row as text and its red remove mark at the right end.
class KaldirCizici : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QStyleOptionViewItem ic(o);
        // The text is given 40 pixels less so that it cannot run under the mark. With a right edge
        // of 399 the text ends at 359 and the 24 pixel mark starts at 367. The eventFilter of the
        // page uses the same 40 pixels, so change both together.
        ic.rect.setRight(o.rect.right() - 40);
        QStyledItemDelegate::paint(p, ic, i);
        // Built on the first paint and then shared by the rows, since paint runs very often.
        static const QPixmap isaret = KwIkon::pixmap(temizleGlif, QColor(Qt::red), 24);
        p->drawPixmap(o.rect.right() - 32, o.rect.center().y() - 12, isaret);
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // At least 48 pixels high, which leaves room for the mark and makes the row easy to tap.
        return QStyledItemDelegate::sizeHint(o, i).expandedTo(QSize(0, 48));
    }
};

} // namespace

TopluTupKimlikKartiOlusturPageState::TopluTupKimlikKartiOlusturPageState(QObject *parent)
    : QObject(parent)
    , secilenTur(bos("NAME"))
    , secilenSahip(bos("DEFINITION_"))
{
}

// The upper bound is exclusive, so results run from 10000000 to 1009999998. The added offset
// guarantees at least eight digits. Uniqueness is not checked here.
qint64 TopluTupKimlikKartiOlusturPageState::rastgeleSayi()
{
    return qint64(QRandomGenerator::global()->bounded(999999999)) + 10000000;
}

// Fills one card from the current choices without changing the state. The chosen owner goes into
// three roles: owner, customer of the last state, and exchange company.
M_TUP_KIMLIK_KARTI TopluTupKimlikKartiOlusturPageState::kart(
    const QString &barkod, const QString &seri, const QDateTime &simdi, qint64 uretici) const
{
    M_TUP_KIMLIK_KARTI k;
    const QVariant sahip = secilenSahip.value(L("LOGICALREF"));
    k.setDeger(L("ID"), qint64(-1));
    k.setDeger(L("HAREKET_DURUM_ID"), qint64(9));
    k.setDeger(L("HAREKET_MODUL_KODU"), L("MU"));
    k.setDeger(L("TUP_STOK_ID"), secilenTur.value(L("LOGICALREF")));
    k.setDeger(L("TUP_STOK_ADI"), secilenTur.value(L("NAME")));
    k.setDeger(L("TUP_SAHIBI_ID"), sahip);
    k.setDeger(L("TUP_SAHIBI"), secilenSahip.value(L("DEFINITION_")));
    // state 9 is "at the customer": the chosen owner, not the record's default customer 1
    k.setDeger(L("SON_DURUM_MUSTERI_ID"), sahip);
    k.setDeger(L("SON_DURUM_MUSTERI"), secilenSahip.value(L("DEFINITION_")));
    k.setDeger(L("DEGISIM_TUPU"), qint64(1));
    k.setDeger(L("DEGISIM_FIRMA_ID"), sahip);
    // The field names mislead: SERI_NO carries the barcode, and the serial number goes into
    // SERI_NO_URETICI. The list model reads them back the same way.
    k.setDeger(L("SERI_NO"), barkod);
    k.setDeger(L("SERI_NO_URETICI"), seri);
    k.setDeger(L("SON_DURUM_DEPO_ID"), qint64(-99));
    k.setDeger(L("URETICI_FIRMA_ID"), uretici);
    k.setDeger(L("URETIM_TARIHI"), iso(simdi));
    k.setDeger(L("SON_TEST_TARIHI"), iso(simdi));
    // 315360000 seconds are 3650 days of 86400 seconds, ten years without leap days: a card made
    // on 1 January 2024 is due on 29 December 2033.
    k.setDeger(L("GELECEK_TEST_TARIHI"), iso(simdi.addSecs(315360000)));
    return k;
}

// Replaces the whole list, including cards left over from a refused save. If the owner or the type
// is missing it warns, returns false and leaves the existing list as it was.
bool TopluTupKimlikKartiOlusturPageState::uret(const QDateTime &simdi)
{
    if (secilenTur.value(L("LOGICALREF")).toLongLong() <= 0 || secilenSahip.value(L("LOGICALREF")).toLongLong() <= 0) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Tüp Sahibi ve Tüp Cinsi zorunlu kılınmıştır."), 2000, QColor(Qt::red));
        return false;
    }
    kartlar.clear();
    kartlar.reserve(std::max(0, adet));
    // Looked up once before the loop, because the whole run shares the same producer; the time is
    // likewise one value for all cards.
    const qint64 uretici = BllCariKart().onTanimliCariId();
    QString barkod;
    QString seri;
    for (int i = 0; i < adet; ++i) {
        // The first card takes the typed start values as they are, and a later one derives its
        // numbers from the card before it. Barcode and serial number advance independently.
        if (i == 0) {
            barkod = barkodBaslangic;
            seri = seriBaslangic;
        } else {
            barkod = Ortak::setStringNumber(barkod);
            seri = Ortak::setStringNumber(seri);
        }
        // An empty start is replaced by a random number on the first card, and the following cards
        // then continue from that number instead of drawing a new one.
        if (barkod.isEmpty())
            barkod = QString::number(rastgele());
        if (seri.isEmpty())
            seri = QString::number(rastgele());
        kartlar << kart(barkod, seri, simdi, uretici);
    }
    Q_EMIT degisti();
    return true;
}

void TopluTupKimlikKartiOlusturPageState::kaldir(int sira)
{
    // A row number outside the list is ignored and causes no redraw.
    if (sira < 0 || sira >= kartlar.size())
        return;
    kartlar.removeAt(sira);
    Q_EMIT degisti();
}

// Sends the cards in order, waiting for each answer before the next request. Returns true only
// when none was refused; after a partial failure the list shrinks to the refused cards, so
// pressing save again does not resend the stored ones.
QCoro::Task<bool> TopluTupKimlikKartiOlusturPageState::kaydet()
{
    QPointer<TopluTupKimlikKartiOlusturPageState> ben(this);
    QList<M_TUP_KIMLIK_KARTI> reddedilen;
    int kaydedilen = 0;
    // Works on a copy, as kartlar can change through kaldir or uret while a request is pending,
    // and that would upset the loop.
    const QList<M_TUP_KIMLIK_KARTI> gonderilecek = kartlar;
    TupKimlikKartiBack back;
    for (const M_TUP_KIMLIK_KARTI &k : gonderilecek) {
        QVariantMap json = k.toJson();
        json.remove(L("PK_ID"));
        const IslemSonucu c = co_await back.tupKimlikKartiEkleGuncelle(json);
        // The page owns this state, so closing the page ends the run here: cards not yet sent stay
        // unsent, and no member may be used any more.
        if (!ben)
            co_return false;
        if (c.kod() == 1)
            ++kaydedilen;
        else
            reddedilen << k;
    }
    if (kaydedilen > 0) {
        // The sync runs on without being awaited, so the object must outlive this function and is
        // deleted by the coroutine itself. It is passed as a parameter because a capture would
        // vanish with the temporary lambda.
        auto *bll = new BllTupKimlikKarti;
        [](BllTupKimlikKarti *b) -> QCoro::Task<void> {
            co_await b->syncTupKimlikKarti();
            delete b;
        }(bll);
    }
    if (reddedilen.isEmpty()) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem Başarılı"), 2000, QColor(Qt::darkGreen));
        co_return true;
    }
    // the refused cards stay for another try; the stored ones leave the list
    kartlar = reddedilen;
    // With five cards of which two are refused, the list now holds those two and the message
    // reports 3 and 2.
    Q_EMIT degisti();
    KwDialogs::snackBar(dil("Uyarı"),
        dil("toplu_tup_kayit_sonucu").arg(kaydedilen).arg(reddedilen.size()), 4000);
    co_return false;
}

TopluTupKimlikKartiOlusturPage::TopluTupKimlikKartiOlusturPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TopluTupKimlikKartiOlusturPageState>())
{
    setObjectName(L("topluTupKimlikKartiOlusturPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, dil("Toplu Tüp Kayıt"));
    kok->addWidget(cubuk);
    QPointer<TopluTupKimlikKartiOlusturPage> ben(this);
    QToolButton *kaydetB = cubuk->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    connect(kaydetB, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->kaydet();
    });
    // This upper area is emptied and refilled by ciz. The input row below it is built only once,
    // so typed text and focus survive a redraw.
    auto *ust = new QWidget;
    m_ust = new QVBoxLayout(ust);
    kok->addWidget(ust);

    auto *satir = new QWidget;
    auto *h = new QHBoxLayout(satir);
    auto alan = [&](const char *baslik, const char *ad) {
        auto *e = new QLineEdit;
        e->setObjectName(L(ad));
        e->setPlaceholderText(dil(baslik));
        h->addWidget(e, 2);
        return e;
    };
    QLineEdit *barkod = alan("Barkod Numara Başlangıçı", "barkodBaslangic");
    QLineEdit *seri = alan("Seri Numara Başlangıcı", "seriBaslangic");
    KwSayiAlani::Ayarlar aa;
    aa.ipucu = dil("Adet");
    aa.deger = m_state->adet;
    aa.tamSayi = true;
    // every card is built here and sent one by one: a run stays within what a save can carry
    aa.enCok = TopluTupKimlikKartiOlusturPageState::enFazlaAdet;
    // The state's adet follows the field directly, so uret works with the number shown there.
    aa.degisti = [this](double d) { m_state->adet = int(d); };
    auto *adet = new KwSayiAlani(aa);
    adet->setObjectName(L("adet"));
    adet->setMaximumWidth(80);
    h->addWidget(adet, 2);
    // textEdited fires only for the user's typing, not for text set by code.
    connect(barkod, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->barkodBaslangic = t; });
    connect(seri, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->seriBaslangic = t; });
    auto *uret = new QPushButton(dil("Tüpleri Üret"));
    uret->setObjectName(L("uretButonu"));
    connect(uret, &QPushButton::clicked, this, [this] { m_state->uret(); });
    h->addWidget(uret);
    kok->addWidget(satir);
    m_model = new TopluKartModeli(&m_state->kartlar, this);
    m_liste = new QListView(this);
    m_liste->setObjectName(L("uretilenKartlar"));
    m_liste->setModel(m_model);
    m_liste->setItemDelegate(new KaldirCizici(m_liste));
    // Lets the view measure one row and reuse the size, which matters for long runs. It holds
    // because the rows all have the same two lines of text.
    m_liste->setUniformItemSizes(true);
    m_liste->setIconSize(QSize(24, 24));
    // An item view receives its mouse events on the viewport, so a filter on the list itself would
    // not see the clicks.
    m_liste->viewport()->installEventFilter(this);
    kok->addWidget(m_liste, 1);
    connect(m_state.get(), &TopluTupKimlikKartiOlusturPageState::degisti, this, &TopluTupKimlikKartiOlusturPage::ciz);
    // Nothing has emitted degisti yet, so the selectors have to be drawn once by hand.
    ciz();
}

TopluTupKimlikKartiOlusturPage::~TopluTupKimlikKartiOlusturPage() = default;

// Runs after a new choice as well as after a change of the list. The clicked selector may be among
// the widgets removed, which orviaTemizle allows for by deleting them later.
void TopluTupKimlikKartiOlusturPage::ciz()
{
    orviaTemizle(m_ust);
    QPointer<TopluTupKimlikKartiOlusturPage> ben(this);
    auto secici = [&](const char *baslik, const char *ad, const QString &deger, std::function<void()> ac) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L(ad));
        auto *v = new QVBoxLayout(t);
        auto *b = new QLabel(dil(baslik));
        b->setStyleSheet(L("color: #FF5722;"));
        v->addWidget(b);
        auto *d = new QLabel(deger);
        d->setObjectName(L("secilen"));
        v->addWidget(d);
        connect(t, &KwTiklanabilir::tiklandi, this, ac);
        m_ust->addWidget(t);
        KwListeCercevesi::ayracEkle(m_ust);
    };
    secici("Tüp Sahibi", "tupSahibi", m_state->secilenSahip.value(L("DEFINITION_")).toString(), [ben] {
        if (ben)
            ben->sahipSec();
    });
    secici("Tüp Cinsi", "tupCinsi", m_state->secilenTur.value(L("NAME")).toString(), [ben] {
        if (ben)
            ben->turSec();
    });

    m_model->yenile();
}

bool TopluTupKimlikKartiOlusturPage::eventFilter(QObject *o, QEvent *e)
{
    // the remove mark is the last 40 pixels of a row
    if (o == m_liste->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
        const QModelIndex i = m_liste->indexAt(p);
        // In a viewport 400 pixels wide, a release at x = 360 or beyond removes the row. The event
        // is then consumed, since the view should not go on to handle a click on a row that is
        // gone.
        if (i.isValid() && p.x() >= m_liste->viewport()->width() - 40) {
            m_state->kaldir(i.row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

TopluKartModeli::TopluKartModeli(const QList<M_TUP_KIMLIK_KARTI> *kartlar, QObject *parent)
    : QAbstractListModel(parent)
    , m_kartlar(kartlar)
{
}

int TopluKartModeli::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent must report 0 rows.
    return parent.isValid() ? 0 : int(m_kartlar->size());
}

QVariant TopluKartModeli::data(const QModelIndex &index, int role) const
{
    // The list can already be shorter than the view believes until yenile runs, so the row is
    // checked against the current size.
    if (!index.isValid() || index.row() >= m_kartlar->size())
        return {};
    const M_TUP_KIMLIK_KARTI &k = m_kartlar->at(index.row());
    if (role == Qt::DisplayRole)
        return QString(k.deger(L("TUP_STOK_ADI")).toString() + L("\n") + L("Barkod : ") + k.deger(L("SERI_NO")).toString()
            + L("     |    Seri No : ") + k.deger(L("SERI_NO_URETICI")).toString());
    if (role == Qt::DecorationRole) {
        static const QIcon ikon = KwIkon::ikon(tupGlif, QColor(Qt::blue), 24);
        return ikon;
    }
    return {};
}

// A full reset makes the view read the count and the rows again. It suits uret and kaydet, which
// exchange the whole list, at the price of losing the selection.
void TopluKartModeli::yenile()
{
    beginResetModel();
    endResetModel();
}

QCoro::Task<void> TopluTupKimlikKartiOlusturPage::kaydet()
{
    QPointer<TopluTupKimlikKartiOlusturPage> ben(this);
    KwDialogs d;
    d.showLoading(this);
    const bool hepsi = co_await m_state->kaydet();
    // If the page was closed during the save, its state has ended the run as well, and neither the
    // loading display nor the page may be touched.
    if (!ben)
        co_return;
    d.closeLoading(this);
    // After a partial failure the page stays open with the refused cards in its list.
    if (hepsi)
        kwSayfaKapat(this);
}

// The picker's whole row is stored; uret and ciz later need its LOGICALREF and DEFINITION_. Cards
// already produced keep their old owner until uret runs again.
QCoro::Task<void> TopluTupKimlikKartiOlusturPage::sahipSec()
{
    QPointer<TopluTupKimlikKartiOlusturPage> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(this, L("MusteriListePage"), a);
    if (!ben || !secimVar(sonuc))
        co_return;
    ben->m_state->secilenSahip = sonuc.toMap();
    ben->ciz();
}

// Opens the stock picker for a single choice, with the initial filter on special code TUP so that
// it starts with cylinder items. The row must bring LOGICALREF and NAME, which go into the cards
// as type ID and type name.
QCoro::Task<void> TopluTupKimlikKartiOlusturPage::turSec()
{
    QPointer<TopluTupKimlikKartiOlusturPage> ben(this);
    const QVariantMap filtre { { L("MIKTAR"), 0 }, { L("OPERATOR"), 0 }, { L("KATEGORI"), L("Tümü") },
        { L("OZEL_KOD"), L("TUP") }, { L("OZEL_KOD2"), QString() }, { L("OZEL_KOD3"), QString() },
        { L("OZEL_KOD4"), QString() }, { L("OZEL_KOD5"), QString() } };
    const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("tumunuSecGoster"), false }, { L("baslangicFiltresi"), filtre } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(this, L("StokListePage"), a);
    if (!ben || !secimVar(sonuc))
        co_return;
    ben->m_state->secilenTur = sonuc.toMap();
    ben->ciz();
}
