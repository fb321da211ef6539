/*
 * Connects hooks and services of the business layer to concrete dialogs, pages and printers. The
 * local functions are adapters: they turn a hook's arguments into an alert, a snack bar or a modal
 * page and translate the result back, the pickers using nullopt for "nothing chosen". kur()
 * installs the wiring, and tablo() pairs the entries it lists with a test and an undo. Adapters
 * that are given no widget ask navigatorKey() for one at the moment of the call, so the root sets
 * that key before it runs kur() and pushes its first page afterwards.
 */
#include "EkranBaglantilari.h"

#include "AlanSifreleme.h"
#include "BllBildirim.h"
#include "BllCariKart.h"
#include "BllKullanici.h"
#include "BllResim.h"
#include "BllSabit.h"
#include "BllStokKarti.h"
#include "BllTahsilatOdeme.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "BllYazici.h"
#include "BtUygulamaIciYazici.h"
#include "DinamikSablon.h"
#include "IlkKurlumPage.h"
#include "KwAgResmi.h"
#include "KwBarkodOkuyucu.h"
#include "KwBtYaziciArayuzu.h"
#include "KwDialogs.h"
#include "KwDigitalSignature.h"
#include "KwKavDiyalog.h"
#include "KwNavigator.h"
#include "KwYuklemeGostergesi.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "PersonelHaritaGorunumu.h"
#include "QtPdfYazdirmaServisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Sync.h"

namespace {

// Alerts of the business layer belong to whatever the window shows at the time.
QWidget *baglam()
{
    // Null before the root has set navigatorKey() and again after its destructor has cleared it,
    // so the dialogs below can be handed a null context.
    return navigatorKey() ? navigatorKey()->baglam() : nullptr;
}

// The strings are taken by value because the coroutine outlives the call: some hooks below start
// it and drop the task, and a QCoro task keeps running when that happens. References to the
// caller's strings would dangle while the alert is open.
QCoro::Task<bool> uyar(QString baslik, QString mesaj, bool soru)
{
    // Lives in the coroutine frame, so it stays alive until the awaited alert has been answered.
    KwDialogs d;
    co_return co_await d.showAlert(baglam(), std::move(baslik), std::move(mesaj), soru);
}

void bildir(const QString &baslik, const QString &mesaj, int sureMs)
{
    KwDialogs::snackBar(baslik, mesaj, sureMs);
}

// The signature pad closes its own dialog with the drawing as a data URL.
QCoro::Task<std::optional<QString>> imzaAl()
{
    KwDialogs d;
    const QVariant imza = co_await d.showPageInModal(baglam(), new KwDigitalSignature);
    // Any result but a non-empty string counts as no signature, so a caller that gets a value
    // never gets an empty one.
    if (imza.typeId() != QMetaType::QString || imza.toString().isEmpty())
        co_return std::nullopt;
    co_return imza.toString();
}

// qobject_cast gives null both for a null context and for an object that is not a widget; either
// way the current page's context takes over.
QWidget *baglamWidget(QObject *context)
{
    if (auto *w = qobject_cast<QWidget *>(context))
        return w;
    return baglam();
}

// The item search's pickers: the found serials/lots in the lot list (mode 3), the found
// variants in their list (mode 0).
QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> seriLotSec(QObject *context, QList<M_SERILOT_BELGE> kayitlar)
{
    // The page arguments travel as QVariants, so the records go in as JSON maps and the chosen
    // ones are rebuilt with fromJson below. A field that toJson or fromJson leaves out would be
    // lost on the way.
    QVariantList satirlar;
    for (const M_SERILOT_BELGE &k : kayitlar)
        satirlar << k.toJson();
    QVariantMap argumanlar;
    argumanlar.insert(QString::fromLatin1("mod"), 3);
    argumanlar.insert(QString::fromLatin1("satirlar"), satirlar);
    const QVariant sonuc
        = co_await SayfaKayitlari::modalAc(baglamWidget(context), QString::fromLatin1("SeriLotListePage"), argumanlar);
    // An empty list is still a list and comes back as an empty selection; a result of another
    // type, such as the invalid QVariant of a page that may not be opened, becomes nullopt.
    if (sonuc.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<M_SERILOT_BELGE> secilen;
    for (const QVariant &v : sonuc.toList())
        secilen << M_SERILOT_BELGE::fromJson(v.toMap());
    co_return secilen;
}

// The rows are already variants here, so they pass through unconverted, and the answer is one row
// instead of a list.
QCoro::Task<std::optional<QVariantMap>> varyantSec(QObject *context, QVariantList satirlar)
{
    QVariantMap argumanlar;
    argumanlar.insert(QString::fromLatin1("mod"), 0);
    argumanlar.insert(QString::fromLatin1("satirlar"), satirlar);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(
        baglamWidget(context), QString::fromLatin1("BulunanSeriLotVaryantListesiPage"), argumanlar);
    // Only the type is checked: an empty map would be returned as a choice, unlike in tupCinsiSec,
    // which treats it as none.
    if (sonuc.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return sonuc.toMap();
}

// The cylinder type of an exchange label nobody matched yet: one pick among the cylinder items.
QCoro::Task<std::optional<QVariantMap>> tupCinsiSec()
{
    QVariantMap filtre;
    filtre.insert(QString::fromLatin1("MIKTAR"), 0);
    filtre.insert(QString::fromLatin1("OPERATOR"), 0);
    // fromUtf8 is needed for the non-ASCII letters: the four characters take six bytes in UTF-8,
    // and fromLatin1 would make six characters of them, a different text.
    filtre.insert(QString::fromLatin1("KATEGORI"), QString::fromUtf8("Tümü"));
    filtre.insert(QString::fromLatin1("OZEL_KOD"), QString::fromLatin1("TUP"));
    for (const char *k : { "OZEL_KOD2", "OZEL_KOD3", "OZEL_KOD4", "OZEL_KOD5" })
        filtre.insert(QString::fromLatin1(k), QString());
    QVariantMap argumanlar;
    argumanlar.insert(QString::fromLatin1("sayfaModu"), 1);
    // With single selection the page is expected to answer with one map, the only shape accepted
    // below; a list of rows would end as nullopt.
    argumanlar.insert(QString::fromLatin1("cokluUrunSecimi"), false);
    argumanlar.insert(QString::fromLatin1("belgeTipi"), -1);
    argumanlar.insert(QString::fromLatin1("tumunuSecGoster"), false);
    argumanlar.insert(QString::fromLatin1("baslangicFiltresi"), filtre);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam(), QString::fromLatin1("StokListePage"), argumanlar);
    if (sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return std::nullopt;
    co_return sonuc.toMap();
}

// The handle of the one signal connection made in kur(). It is kept so that kur() can see whether
// the connection exists and the last row of tablo() can undo it.
QMetaObject::Connection &sesBaglantisi()
{
    static QMetaObject::Connection c;
    return c;
}

} // namespace

// A hook set by assignment is simply overwritten when this runs again, but a signal connection
// would be added a second time and show its message twice, hence the guard at the end.
void EkranBaglantilari::kur()
{
    YuklemeGostergesi::ayarla(std::make_unique<KwYuklemeGostergesi>());
    // Without it the stored user and remembered passwords would be empty, and an empty
    // password would then log in.
    AlanSifreleme::ayarla(&OrtakNative::yerelAlanSifrele);
    KavDiyalog::ayarla(std::make_unique<KwKavDiyalog>());
    // In-app printing: the print dialog, the printer choice and the printer the dispatcher
    // calls; the repositories' PDF and template hooks go through them.
    PdfYazdirmaServisi::ayarla(std::make_unique<QtPdfYazdirmaServisi>());
    BtYaziciArayuzu::ayarla(std::make_unique<KwBtYaziciArayuzu>());
    // Barcodes from the camera for every screen that scans.
    BarkodTarayici::ayarla(std::make_unique<KwBarkodOkuyucu>());
    // The personnel map draws its markers natively: there is no web engine to show a map page.
    PersonelHaritasi::ureticiAyarla([] { return std::make_unique<YerelPersonelHaritasi>(); });
    UygulamaIciYazici::ayarla(std::make_unique<BtUygulamaIciYazici>());
    BllYazici::imzaAlici() = imzaAl;
    // The coroutine lambdas here capture nothing and take their arguments by value. A suspended
    // coroutine keeps its own parameters, but captures live in the lambda object, which may be
    // replaced in the meantime.
    BllStokKarti::pdfYazdir() = [](QString html) -> QCoro::Task<void> { co_await Ortak::pdfYazdir(html); };
    BllBildirim::sablonHazirla() = [](QString icerik, qint64 belgeID, int modul) -> QCoro::Task<QVariantMap> {
        DinamikSablon sablon;
        // The hook has no value for the third parameter, so it is fixed at -1; modul comes fourth.
        // The template object stays in the frame until the result is there.
        co_return co_await sablon.sablonHazirla(icerik, belgeID, -1, modul);
    };
    // A reset without reload ends on the first set-up page.
    Sync::ilkKurulumSayfasi() = [] { return new IlkKurlumPage; };
    // This hook is awaited to the end, so a caller that awaits it goes on only after the alert is
    // closed. The title is looked up at each call and follows the language loaded by then.
    BllSabit::uyari() = [](QString mesaj) -> QCoro::Task<void> {
        co_await uyar(Static::getLangData(QStringLiteral("Uyarı")), std::move(mesaj), false);
    };
    BllTahsilatOdeme::uyarici() = &uyar;
    // The customer pickers of the business layer are the customer list in a modal.
    BllCariKart::cariSecici() = [](int mod) -> QCoro::Task<QVariant> {
        QVariantMap argumanlar;
        argumanlar.insert(QStringLiteral("mod"), mod);
        co_return co_await SayfaKayitlari::modalAc(baglam(), QStringLiteral("MusteriListePage"), argumanlar);
    };
    // The task is dropped on purpose of the signature: the hook returns nothing, so the business
    // code continues at once while the alert is still open. Code that must wait for the answer
    // needs a hook that returns a task.
    BllViewStokKarti::uyari() = [](QString baslik, QString mesaj) { uyar(std::move(baslik), std::move(mesaj), false); };
    BllViewStokKarti::seriLotSecici() = &seriLotSec;
    BllViewStokKarti::varyantSecici() = &varyantSec;
    BllTupKimlikKarti::urunSecici() = &tupCinsiSec;
    BllKullanici::uyari() = [](QString baslik, QString mesaj) { uyar(std::move(baslik), std::move(mesaj), false); };
    BllBildirim::snackBar() = [](QString baslik, QString mesaj, int sureMs) { bildir(baslik, mesaj, sureMs); };
    KwDialogs::setResimGetirici([](qint64 ref, int tur, const QString &ad, int genislik) -> QWidget * {
        // The order changes between the two signatures: the hook gets the name before the width,
        // resimGetirWidget wants the width before the name.
        const ResimOgesi oge = BllResim().resimGetirWidget(ref, tur, genislik, ad);
        // Created without a parent, so whoever receives the widget has to place it in a layout or
        // delete it.
        return new KwAgResmi(oge.adres, oge.genislik, oge.yedekResim);
    });
    // ortakNative() is sender and context alike, so the slot runs in that object's thread and the
    // connection ends with the object.
    if (!sesBaglantisi())
        sesBaglantisi() = QObject::connect(&ortakNative(), &OrtakNative::snackBar, &ortakNative(), &bildir);
}

// Each row holds a name, a test whether the wiring is in place, and a function that takes it away.
// Where aktif() returns a reference there is no null to test, so dynamic_cast asks whether the
// active object is the class installed by kur(); the plain hooks are tested as bool. A test that
// empties a row must call kur() again before screens depend on it.
const QList<EkranBaglantilari::Baglanti> &EkranBaglantilari::tablo()
{
    static const QList<Baglanti> t {
        { "YuklemeGostergesi",
            [] { return dynamic_cast<KwYuklemeGostergesi *>(&YuklemeGostergesi::aktif()) != nullptr; },
            [] { YuklemeGostergesi::ayarla(nullptr); } },
        { "AlanSifreleme", [] { return AlanSifreleme::hazir(); }, [] { AlanSifreleme::ayarla({}); } },
        { "KavDiyalog", [] { return dynamic_cast<KwKavDiyalog *>(&KavDiyalog::aktif()) != nullptr; },
            [] { KavDiyalog::ayarla(nullptr); } },
        { "PdfYazdirmaServisi",
            [] { return dynamic_cast<QtPdfYazdirmaServisi *>(&PdfYazdirmaServisi::aktif()) != nullptr; },
            [] { PdfYazdirmaServisi::ayarla(nullptr); } },
        { "BtYaziciArayuzu", [] { return dynamic_cast<KwBtYaziciArayuzu *>(&BtYaziciArayuzu::aktif()) != nullptr; },
            [] { BtYaziciArayuzu::ayarla(nullptr); } },
        { "BarkodTarayici", [] { return dynamic_cast<KwBarkodOkuyucu *>(BarkodTarayici::aktif()) != nullptr; },
            [] { BarkodTarayici::ayarla(nullptr); } },
        { "UygulamaIciYazici",
            [] { return dynamic_cast<BtUygulamaIciYazici *>(&UygulamaIciYazici::aktif()) != nullptr; },
            [] { UygulamaIciYazici::ayarla(nullptr); } },
        { "BllYazici::imzaAlici", [] { return bool(BllYazici::imzaAlici()); },
            [] { BllYazici::imzaAlici() = nullptr; } },
        { "BllStokKarti::pdfYazdir", [] { return bool(BllStokKarti::pdfYazdir()); },
            [] { BllStokKarti::pdfYazdir() = nullptr; } },
        { "BllBildirim::sablonHazirla", [] { return bool(BllBildirim::sablonHazirla()); },
            [] { BllBildirim::sablonHazirla() = nullptr; } },
        { "Sync::ilkKurulumSayfasi", [] { return bool(Sync::ilkKurulumSayfasi()); },
            [] { Sync::ilkKurulumSayfasi() = nullptr; } },
        { "BllSabit::uyari", [] { return bool(BllSabit::uyari()); }, [] { BllSabit::uyari() = nullptr; } },
        { "BllTahsilatOdeme::uyarici", [] { return bool(BllTahsilatOdeme::uyarici()); },
            [] { BllTahsilatOdeme::uyarici() = nullptr; } },
        { "BllCariKart::cariSecici", [] { return bool(BllCariKart::cariSecici()); },
            [] { BllCariKart::cariSecici() = nullptr; } },
        { "BllViewStokKarti::uyari", [] { return bool(BllViewStokKarti::uyari()); },
            [] { BllViewStokKarti::uyari() = nullptr; } },
        { "BllViewStokKarti::seriLotSecici", [] { return bool(BllViewStokKarti::seriLotSecici()); },
            [] { BllViewStokKarti::seriLotSecici() = nullptr; } },
        { "BllViewStokKarti::varyantSecici", [] { return bool(BllViewStokKarti::varyantSecici()); },
            [] { BllViewStokKarti::varyantSecici() = nullptr; } },
        { "BllTupKimlikKarti::urunSecici", [] { return bool(BllTupKimlikKarti::urunSecici()); },
            [] { BllTupKimlikKarti::urunSecici() = nullptr; } },
        { "BllKullanici::uyari", [] { return bool(BllKullanici::uyari()); }, [] { BllKullanici::uyari() = nullptr; } },
        { "BllBildirim::snackBar", [] { return bool(BllBildirim::snackBar()); },
            [] { BllBildirim::snackBar() = nullptr; } },
        { "KwDialogs::resimGetirici", [] { return bool(KwDialogs::resimGetirici()); },
            [] { KwDialogs::setResimGetirici(nullptr); } },
        { "OrtakNative::snackBar", [] { return ortakNative().snackBarBagli(); },
            [] {
                QObject::disconnect(sesBaglantisi());
                // The cleared handle reads as false, which lets a later kur() connect the signal
                // again.
                sesBaglantisi() = {};
            } },
    };
    return t;
}
