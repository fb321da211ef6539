/*
 * Edits the gas usage rows of one cylinder type: the state object holds the rows as maps and talks
 * to the backend, while the page draws them and passes edits back by row index. After construction
 * a zero-delay timer starts the lookup of the type, and the loaded rows reach the screen through
 * degisti, which rebuilds the list. Edits in a field only write into the row, but adding and
 * deleting emit degisti, so the indices held by the row widgets are renewed. A deletion goes to
 * the backend at once; additions and edits wait until kaydet sends the whole list.
 */
#include "TupGazKullanimPage.h"

#include "BllViewStokKarti.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "OrviaTemizle.h"
#include "OrviaYetkileri.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t ekleGlif = 0xe145;
constexpr char16_t supurGlif = 0xf0ff;
const QColor derinTuruncu(0xFF, 0x57, 0x22);

// A missing key and a stored null both come back as an empty string, so callers need to test only
// isEmpty().
QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

TupGazKullanimPageState::TupGazKullanimPageState(QVariantMap arguman, QObject *parent)
    : QObject(parent)
    , m_arguman(std::move(arguman))
{
}

QCoro::Task<bool> TupGazKullanimPageState::acilis()
{
    // The page can be closed while the backend call runs, so members may be touched after the
    // co_await only if this pointer is still set.
    QPointer<TupGazKullanimPageState> ben(this);
    const QVariant stok = m_arguman.value(L("TUP_STOK_ID"));
    BllViewStokKarti v;
    QList<QVariantMap> l
        = v.getAll({ { L("LOGICALREF"), stok }, { L("UNITSETREF"), m_arguman.value(L("TUP_STOK_BIRIM_SET_ID")) } });
    // When item and unit set together find nothing, the item alone decides, and the row taken can
    // then belong to another unit set.
    if (l.isEmpty())
        l = v.getAll({ { L("LOGICALREF"), stok } });
    if (l.isEmpty())
        co_return false;
    tupSatiri = l.first();
    TupKimlikKartiBack back;
    const QList<QVariantMap> gelen = co_await back.tupGazKullanimGetir(stok.toLongLong());
    // True here only keeps the result apart from "type not found"; the rows were not stored,
    // because their owner is gone.
    if (!ben)
        co_return true;
    satirlar = gelen;
    Q_EMIT degisti();
    co_return true;
}

void TupGazKullanimPageState::gazEkle(const QVariantMap &gaz)
{
    const QString ad = metin(gaz, "UNITLINE_NAME");
    // The new row lives only in this list until kaydet, with ID -1, amount 1, both factors 1 and
    // the ERP factor switched on. Its cylinder unit comes from tupSatiri, so acilis must have
    // found the type first. The unit text falls back to the code: an empty UNITLINE_NAME with
    // UNITLINE_CODE "KG" shows "KG".
    satirlar << QVariantMap { { L("ID"), qint64(-1) }, { L("TUP_BIRIM_SET_ID"), tupSatiri.value(L("ITEMUNIT_LOGICALREF")) },
        { L("GAZ_BIRIM_SET_ID"), gaz.value(L("ITEMUNIT_LOGICALREF")) }, { L("KULLANIM_MIKTARI"), 1.0 },
        { L("GAZ_STOK_ADI"), metin(gaz, "NAME") }, { L("GAZ_MBD_ADI"), ad.isEmpty() ? metin(gaz, "UNITLINE_CODE") : ad },
        { L("LOGO_CARPANI_KULLAN"), qint64(1) }, { L("GAZ_DONUSUM1"), 1.0 }, { L("GAZ_DONUSUM2"), 1.0 } };
    Q_EMIT degisti();
}

void TupGazKullanimPageState::carpanDegistir(int sira, bool kullan)
{
    if (sira < 0 || sira >= satirlar.size())
        return;
    // Stored as the number 1 or 0, because ciz ticks the box only for exactly 1. No degisti here:
    // the checkbox already shows the new state, and a redraw would clear it in the middle of its
    // own signal.
    satirlar[sira].insert(L("LOGO_CARPANI_KULLAN"), qint64(kullan ? 1 : 0));
}

void TupGazKullanimPageState::miktarYaz(int sira, const QString &anahtar, double deger)
{
    if (sira < 0 || sira >= satirlar.size())
        return;
    // Written without degisti, since rebuilding the list would take away the field the user is
    // still typing in.
    satirlar[sira].insert(anahtar, Ortak::inputFormatMoney(deger));
}

QCoro::Task<bool> TupGazKullanimPageState::sil(int sira)
{
    QPointer<TupGazKullanimPageState> ben(this);
    // the right is read when the delete runs, not only when the button was drawn
    if (sira < 0 || sira >= satirlar.size() || !OrviaYetkileri::silebilir())
        co_return false;
    // A copy, not a reference: the list can be changed or replaced during the call, and the copy
    // is also what finds the row again afterwards.
    const QVariantMap satir = satirlar.at(sira);
    TupKimlikKartiBack back;
    const qint64 kod = co_await back.tupGazKullanimSil(satir);
    if (!ben)
        co_return false;
    // Only code 1 counts as deleted; with any other code the row stays in the list and the user
    // gets a message.
    if (kod != 1) {
        KwDialogs::snackBar(dil("Uyarı"), dil("İşlem Sırasında Bir Hata Meydana Geldi!"), 2000);
        co_return false;
    }
    // the list may have changed while the call ran
    const int simdiki = int(satirlar.indexOf(satir));
    // The row is found by its content, not by sira. With rows A, B, C and B being deleted at index
    // 1, a deletion of A that ends first moves B to 0; removing index 1 would then take C.
    if (simdiki >= 0)
        satirlar.removeAt(simdiki);
    Q_EMIT degisti();
    co_return true;
}

QCoro::Task<bool> TupGazKullanimPageState::kaydet()
{
    QPointer<TupGazKullanimPageState> ben(this);
    TupKimlikKartiBack back;
    // All rows go in one call, changed or not, and the list itself is left as it is, so a failed
    // save can be tried again.
    const IslemSonucu c = co_await back.tupGazKullanimEkleGuncelle(satirlar);
    if (!ben)
        co_return false;
    if (c.basarili()) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem Başarılı"), 1000);
        co_return true;
    }
    KwDialogs::snackBar(dil("Uyarı"), kwIslemHatasi(dil("Gaz kullanımı kaydedilemedi."), c), 4000);
    co_return false;
}

TupGazKullanimPage::TupGazKullanimPage(QVariantMap arguman, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupGazKullanimPageState>(std::move(arguman)))
{
    setObjectName(L("tupGazKullanimPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, dil("Tüp Gaz Kullanım"));
    kok->addWidget(cubuk);
    QPointer<TupGazKullanimPage> ben(this);
    (new KwKaydetEylemi(this))->dugme(cubuk->ikonAksiyonu(KwIkon::onay, L("kaydetButonu")), [this] { return kaydet(); });
    auto *baslik = new QWidget;
    auto *bh = new QHBoxLayout(baslik);
    auto *yazi = new QLabel(dil("Gaz Kullanım Oranları"));
    yazi->setStyleSheet(L("color: #FF5722; font-weight: bold;"));
    bh->addWidget(yazi, 1);
    auto *ekle = KwListeCercevesi::ikonButonu(L("gazEkleButonu"), ekleGlif, Static::renkGetir());
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->gazSec();
    });
    bh->addWidget(ekle);
    kok->addWidget(baslik);
    // This call fills m_liste, which ciz writes into, so it has to come before the first ciz.
    kok->addWidget(KwListeCercevesi::kaydirmaliListe(&m_liste), 1);
    connect(m_state.get(), &TupGazKullanimPageState::degisti, this, &TupGazKullanimPage::ciz);
    ciz();
    // Loading waits for the event loop because acilis can fail without suspending, and ac would
    // then close the page while its constructor is still running.
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->ac();
    });
}

TupGazKullanimPage::~TupGazKullanimPage() = default;

QCoro::Task<void> TupGazKullanimPage::ac()
{
    QPointer<TupGazKullanimPage> ben(this);
    const bool bulundu = co_await m_state->acilis();
    // Nothing is left to do on success, as degisti has already drawn the rows.
    if (!ben || bulundu)
        co_return;
    KwDialogs::snackBar(dil("Uyarı"), dil("İlgili tüpün Stok Kartı local' de bulunamadı."), 1000);
    kwSayfaKapat(ben);
}

// Throws away the row widgets and builds them again from the state. The lambdas keep the index i
// of this pass, so a change that shifts rows must be followed by a new ciz.
void TupGazKullanimPage::ciz()
{
    orviaTemizle(m_liste);
    QPointer<TupGazKullanimPage> ben(this);
    const bool silebilir = OrviaYetkileri::silebilir();
    for (int i = 0; i < m_state->satirlar.size(); ++i) {
        const QVariantMap s = m_state->satirlar.at(i);
        auto *w = new QWidget;
        w->setObjectName(L("gazSatiri"));
        auto *v = new QVBoxLayout(w);
        auto *ust = new QHBoxLayout;
        auto *ad = new QVBoxLayout;
        ad->addWidget(KwListeParcalari::etiket(metin(s, "GAZ_STOK_ADI")));
        ad->addWidget(KwListeParcalari::etiket(metin(s, "GAZ_MBD_ADI")));
        ust->addLayout(ad, 1);
        if (silebilir) {
            auto *sil = KwListeCercevesi::ikonButonu(L("gazSilButonu"), supurGlif, derinTuruncu);
            connect(sil, &QToolButton::clicked, this, [ben, i] {
                if (ben)
                    ben->sil(i);
            });
            ust->addWidget(sil);
        }
        v->addLayout(ust);
        auto *carpan = new QCheckBox(dil("ERP Çarpanı Kullan"));
        carpan->setObjectName(L("carpanKutusu"));
        carpan->setChecked(s.value(L("LOGO_CARPANI_KULLAN")).toLongLong() == 1);
        connect(carpan, &QCheckBox::toggled, this, [this, i](bool d) { m_state->carpanDegistir(i, d); });
        v->addWidget(carpan);
        // the amount is never negative; a factor of 0 would turn any amount into nothing
        auto alan = [&](const char *baslik, const char *anahtar, bool sifirOlmaz) {
            auto *c = new QWidget;
            auto *cl = new QVBoxLayout(c);
            cl->setContentsMargins(0, 0, 0, 0);
            cl->addWidget(new QLabel(dil(baslik)));
            const QString k = L(anahtar);
            KwSayiAlani::Ayarlar a;
            // A value that cannot be read as a number is shown as 1 for a factor and 0 for the
            // amount; the row keeps its old value until the field reports a change.
            a.deger = Ortak::sayiGirdisi(s.value(k)).value_or(sifirOlmaz ? 1 : 0);
            a.sifirOlmaz = sifirOlmaz;
            // i and k are captured by value because this call outlives the loop pass and the alan
            // lambda.
            a.degisti = [this, i, k](double d) { m_state->miktarYaz(i, k, d); };
            auto *e = new KwSayiAlani(a);
            e->setObjectName(k);
            cl->addWidget(e);
            return c;
        };
        v->addWidget(alan("Kullanım Miktarı", "KULLANIM_MIKTARI", false));
        auto *yan = new QHBoxLayout;
        yan->addWidget(alan("Birim Çarpan", "GAZ_DONUSUM1", true));
        yan->addWidget(alan("Ana Birim Çarpan", "GAZ_DONUSUM2", true));
        v->addLayout(yan);
        m_liste->addWidget(w);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}

QCoro::Task<void> TupGazKullanimPage::gazSec()
{
    QPointer<TupGazKullanimPage> ben(this);
    const QVariantMap filtre { { L("MIKTAR"), 0 }, { L("OPERATOR"), 0 }, { L("KATEGORI"), L("Tümü") },
        { L("OZEL_KOD"), L("GAZ") }, { L("OZEL_KOD2"), QString() }, { L("OZEL_KOD3"), QString() },
        { L("OZEL_KOD4"), QString() }, { L("OZEL_KOD5"), QString() } };
    const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("tumunuSecGoster"), false }, { L("baslangicFiltresi"), filtre } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(this, L("StokListePage"), a);
    // A modal closed without a choice gives no filled map, and then no row is added.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    ben->m_state->gazEkle(sonuc.toMap());
}

QCoro::Task<void> TupGazKullanimPage::sil(int sira)
{
    QPointer<TupGazKullanimPage> ben(this);
    KwDialogs d;
    const bool evet = co_await d.silmeSor(this, dil("Uyarı"),
        dil("Seçilen gaz kullanım detayı silinecektir. İşleme devam etmek istiyor musunuz?"));
    if (!ben || !evet)
        co_return;
    // The index dates from the drawing of the button and the question may have stayed open for a
    // while, so the state checks range and right again.
    co_await ben->m_state->sil(sira);
}

QCoro::Task<void> TupGazKullanimPage::kaydet()
{
    QPointer<TupGazKullanimPage> ben(this);
    const bool tamam = co_await m_state->kaydet();
    // The page closes only after a successful save; otherwise it stays open with the edits in
    // place.
    if (ben && tamam)
        kwSayfaKapat(ben);
}
