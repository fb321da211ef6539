/*
 * Edits one product category: reads it with its parent and its feature set, lets the user change
 * them, and saves, deletes or gives it a picture. The state keeps the record in belge but the
 * chosen parent and set beside it, and writes their references into belge only when saving. okuma
 * guards that: until the category, its parent and its set have all been read, saving is refused.
 * When the state emits degisti, the page rebuilds its whole form from it, and it keeps a copy of
 * the first good content to notice unsaved changes.
 */
#include "KategoriEkleGuncellePage.h"

#include "KavDeger.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KwAgResmi.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"
#include "KwKaydetEylemi.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace YonetimYardim;

namespace {

// The row of an answer that carries one record with an ID.
std::optional<QVariantMap> kayit(const IslemSonucu &s)
{
    // A text, number or list gives no record, and neither does an empty object. The value of the
    // ID is not checked here; kategoriGetirID compares it for the category itself.
    if (s.SonucJSON.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = s.SonucJSON.toMap();
    if (m.isEmpty())
        return std::nullopt;
    return m;
}

} // namespace

// A new category starts with okuma at Tamam and can be saved straight away, as there is nothing to
// read first.
KategoriEkleGuncellePageState::KategoriEkleGuncellePageState(
    std::optional<QVariantMap> kategori, std::optional<QVariantMap> ust_, QObject *parent)
    : QObject(parent)
    , baslik(dil("Yeni kayıt"))
    , belge(yeniBelge())
    , ust(std::move(ust_))
    , okuma(PortalIcerik::Okuma::Tamam)
    , m_kategoriId(kategori ? KavDeger::tamsayi(kategori->value(L("ID")), -1) : -1)
{
    // The row passed in supplies only the number and the title. belge keeps the defaults of a new
    // record until kategoriGetirID has read the stored one, and Bekliyor blocks saving for that
    // time.
    if (kategori) {
        baslik = metin(kategori->value(L("ADI")));
        okuma = PortalIcerik::Okuma::Bekliyor;
    }
}

// This one list serves both as the keys of a new record and as the order in which belgeJson writes
// them; QVariantMap would sort them by name.
const QStringList &KategoriEkleGuncellePageState::anahtarlar()
{
    static const QStringList l { L("ID"), L("PARENT_ID"), L("ADI"), L("KISA_ACIKLAMA"), L("ACIKLAMA"), L("CHARSET_REF"),
        L("YETKI_KODU"), L("CARI_KOD"), L("CARI_SPECODE"), L("CARI_YETKI_KODU") };
    return l;
}

// A new record differs from a stored one by its ID of -1. No parent is a null, while no feature
// set is 0, the same values the save puts in for an empty choice.
QVariantMap KategoriEkleGuncellePageState::yeniBelge()
{
    QVariantMap b;
    for (const QString &k : anahtarlar())
        b.insert(k, QString());
    b.insert(L("ID"), -1);
    b.insert(L("PARENT_ID"), QVariant());
    b.insert(L("CHARSET_REF"), 0);
    return b;
}

// The sign tells what stands in the way: 3 means three products, -2 means two subcategories. 0
// means the delete went through, and kategoriSil handles it before calling this.
QString KategoriEkleGuncellePageState::silmeEngeli(qint64 n)
{
    const QString ek = dil(". Lütfen önce ürün veya kategori bağlantılarını kaldırınız.");
    if (n > 0)
        return dil("Kategoriye ait ") + QString::number(n) + dil(" ürün bulunmaktadır") + ek;
    return dil("Kategoriye ait ") + QString::number(-n) + dil(" alt kategori bulunmaktadır") + ek;
}

// Climbs from the candidate through the parents. For category 4, a candidate 9 whose parent is 7,
// which in turn is under 4, gives 7, then 4, and so true. The candidate's own ID is not compared,
// so the caller has to rule out the category itself. A null parent ends the climb with false.
bool KategoriEkleGuncellePageState::altKategoriMi(
    const QList<QVariantMap> &satirlar, const QVariantMap &aday, qint64 kategoriId)
{
    QHash<qint64, QVariant> ustler;
    // If two rows share an ID, the later one decides the parent.
    for (const QVariantMap &s : satirlar)
        ustler.insert(KavDeger::tamsayi(s.value(L("ID")), -1), s.value(L("PARENT_ID")));
    QSet<qint64> gorulen;
    QVariant ust = aday.value(L("PARENT_ID"));
    while (!KavDeger::bos(ust)) {
        const qint64 id = KavDeger::tamsayi(ust, -1);
        if (id == kategoriId)
            return true;
        // A loop that does not pass the category leaves it alone.
        if (gorulen.contains(id) || !ustler.contains(id))
            return false;
        gorulen.insert(id);
        ust = ustler.value(id);
    }
    return false;
}

// Reads in sequence the category, its parent and its feature set, each only if the one before
// succeeded. tamam carries the result along and hatali the latest answer, so the message at the
// end belongs to the step that failed. It also serves as the retry of a failed read.
QCoro::Task<void> KategoriEkleGuncellePageState::kategoriGetirID()
{
    if (!duzenleme())
        co_return;
    QPointer<KategoriEkleGuncellePageState> ben(this);
    // Set again for a retry, so saving is blocked while the new read runs.
    okuma = PortalIcerik::Okuma::Bekliyor;
    okumaNedeni.clear();
    const KavHttp::Form form { { L("id"), QString::number(m_kategoriId) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/KategoriGetirID"), form);
    if (!ben)
        co_return;
    // the answer that failed, for the bar and the log
    IslemSonucu hatali = s;
    // A failure's text is no category: the stored one stays untouched until a read succeeds.
    const std::optional<QVariantMap> gelen = kayit(s);
    // A record with another ID is refused as well; otherwise a later save would work on the wrong
    // category.
    bool tamam = gelen && KavDeger::tamsayi(gelen->value(L("ID")), -1) == m_kategoriId;
    if (tamam) {
        belge = *gelen;
        // A null, missing, zero or negative parent counts as none and needs no second request.
        const qint64 ustId = KavDeger::tamsayi(belge.value(L("PARENT_ID")), 0);
        if (ustId > 0) {
            const KavHttp::Form ustFormu { { L("id"), QString::number(ustId) } };
            const IslemSonucu u = co_await m_http.httpPost(L("/Malzeme/KategoriGetirID"), ustFormu);
            if (!ben)
                co_return;
            // If the parent cannot be read, ust is empty, and a save would then write a null over
            // the stored PARENT_ID. That is why the whole read counts as failed.
            ust = kayit(u);
            tamam = ust.has_value();
            hatali = u;
        } else {
            ust.reset();
        }
    }
    if (tamam) {
        co_await ozellikSetiGetirID();
        if (!ben)
            co_return;
        // ozellikSetiGetirID returns nothing and reports a failure only through okuma, which has
        // been at Bekliyor up to here.
        tamam = okuma != PortalIcerik::Okuma::Hata;
        // Without a set to read, this holds no answer of the current read, but then tamam is true
        // and hatali is not used.
        hatali = m_setCevabi;
    }
    okuma = tamam ? PortalIcerik::Okuma::Tamam : PortalIcerik::Okuma::Hata;
    // the bar on the form is the one message; the log keeps it
    if (!tamam) {
        okumaNedeni = hatali.mesaj();
        kwOkumaHatasi(dil("Kayıt okunamadı."), hatali);
    }
    Q_EMIT degisti();
}

// Needs belge to be filled, because the reference comes from there. No reference is a normal case:
// the set is emptied and okuma stays as it is.
QCoro::Task<void> KategoriEkleGuncellePageState::ozellikSetiGetirID()
{
    const qint64 ref = KavDeger::tamsayi(belge.value(L("CHARSET_REF")), 0);
    if (ref <= 0) {
        ozellikSeti.reset();
        co_return;
    }
    QPointer<KategoriEkleGuncellePageState> ben(this);
    const KavHttp::Form form { { L("id"), QString::number(ref) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/OzellikSetiGetirID"), form);
    if (!ben)
        co_return;
    // Kept in a member so that kategoriGetirID can name the reason if the set is missing.
    m_setCevabi = s;
    ozellikSeti = kayit(s);
    // Saving without the set would store 0 over the stored reference.
    if (!ozellikSeti)
        okuma = PortalIcerik::Okuma::Hata;
}

QCoro::Task<void> KategoriEkleGuncellePageState::ozellikSetiSecModal()
{
    QPointer<KategoriEkleGuncellePageState> ben(this);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("OzellikSetleriPage"));
    if (!ben)
        co_return;
    const QVariant set = sonuc.toMap().value(L("ozellikSeti"));
    // Closing the picker without a choice brings no map, and the current set stays.
    if (set.typeId() != QMetaType::QVariantMap)
        co_return;
    ozellikSeti = set.toMap();
    Q_EMIT degisti();
}

QCoro::Task<void> KategoriEkleGuncellePageState::ustKategoriSec()
{
    QPointer<KategoriEkleGuncellePageState> ben(this);
    const QVariantMap argumanlar { { L("mod"), 2 } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("KategorilerPage"), argumanlar);
    if (!ben || secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
        co_return;
    co_await ustKategoriSecildi(secilen.toMap());
}

// The row is taken by value because the function suspends below and a reference to the caller's
// row might no longer be valid afterwards.
QCoro::Task<void> KategoriEkleGuncellePageState::ustKategoriSecildi(QVariantMap satir)
{
    QPointer<KategoriEkleGuncellePageState> ben(this);
    const qint64 id = KavDeger::tamsayi(satir.value(L("ID")), -1);
    // A row without a readable ID becomes -1, which is also the number of a new category, so it is
    // turned away here too.
    if (id == m_kategoriId) {
        co_await m_dialogs.showAlert(
            baglam, dil("Uyarı"), dil("Bağlı kategori seçilen kategori ile aynı olamaz"), false);
        co_return;
    }
    // A new category has no children yet, so no choice can close a loop and the list need not be
    // fetched.
    if (duzenleme()) {
        // A parent under the category itself would cut the subtree off the tree's top.
        const KavHttp::Form form { { L("aranan"), QString() }, { L("cariOzelKodu"), QString() },
            { L("cariYetkiKodu"), QString() } };
        const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/KategoriListesi"), form);
        if (!ben)
            co_return;
        // Without the list the position of the chosen row cannot be checked, so the choice is
        // refused and the former parent stays.
        if (s.SonucJSON.typeId() != QMetaType::QVariantList) {
            const QString mesaj = kwOkumaHatasi(dil("İşlem sırasında bir hata oluştu!"), s);
            co_await m_dialogs.showAlert(baglam, dil("Uyarı"), mesaj, false);
            co_return;
        }
        QList<QVariantMap> satirlar;
        for (const QVariant &v : s.SonucJSON.toList())
            satirlar << v.toMap();
        // The row as the service holds it now, not as the picker showed it.
        for (const QVariantMap &r : std::as_const(satirlar))
            if (KavDeger::tamsayi(r.value(L("ID")), -2) == id)
                satir.insert(L("PARENT_ID"), r.value(L("PARENT_ID")));
        // The loop above falls back to -2 where id falls back to -1, so two rows without an ID are
        // not taken for the same one.
        if (altKategoriMi(satirlar, satir, m_kategoriId)) {
            co_await m_dialogs.showAlert(
                baglam, dil("Uyarı"), dil("Bağlı kategori, düzenlenen kategorinin alt kategorisi olamaz"), false);
            co_return;
        }
    }
    // Only the choice changes here; PARENT_ID in belge follows at the next save.
    ust = satir;
    Q_EMIT degisti();
}

// Saved as a null PARENT_ID, which makes the category a top level one.
void KategoriEkleGuncellePageState::ustTemizle()
{
    ust.reset();
    Q_EMIT degisti();
}

void KategoriEkleGuncellePageState::ozellikSetiTemizle()
{
    ozellikSeti.reset();
    Q_EMIT degisti();
}

// Writes belge as it stands. The parent and set references in it are current only after
// kategoriEkleGuncelleMethod has inserted them.
QByteArray KategoriEkleGuncellePageState::belgeJson() const
{
    return PortalIcerik::siraliYaz(belge, anahtarlar());
}

QCoro::Task<bool> KategoriEkleGuncellePageState::kategoriEkleGuncelleMethod()
{
    // While a read is running or has failed, belge, ust or ozellikSeti may be incomplete, and
    // saving them would overwrite good data on the service.
    if (okuma != PortalIcerik::Okuma::Tamam) {
        KwDialogs::snackBar(dil("Uyarı"),
            okuma == PortalIcerik::Okuma::Bekliyor ? dil("lutfen_bekleyiniz") : dil("Kayıt okunamadı."), 2000);
        co_return false;
    }
    QPointer<KategoriEkleGuncellePageState> ben(this);
    // Both references are emptied first and filled again only from a present choice, so a cleared
    // one really goes out as 0 or null. A set with LOGICALREF 12 gives CHARSET_REF 12.
    belge.insert(L("CHARSET_REF"), 0);
    belge.insert(L("PARENT_ID"), QVariant());
    if (ozellikSeti)
        belge.insert(L("CHARSET_REF"), KavDeger::tamsayi(ozellikSeti->value(L("LOGICALREF")), 0));
    if (ust)
        belge.insert(L("PARENT_ID"), ust->value(L("ID")));
    const KavHttp::Form form { { L("kategoriJson"), QString::fromUtf8(belgeJson()) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/KategoriEkleGuncelle"), form);
    if (!ben)
        co_return false;
    if (s.basarili()) {
        KwDialogs::snackBar(dil("Bilgi"), dil("Kayıt Başarılı Bir Şekilde Eklendi/Güncellendi"), 2000);
        co_return true;
    }
    // the service's reason, and that nothing was kept, in the one alert
    co_await m_dialogs.showAlert(baglam, dil("Uyarı"), kwKayitHatasi(dil("Kategori"), s), false);
    co_return false;
}

// Returns true only when the service answered 0, and the page then closes. A refusal, a failure
// and a "no" to the question all give false and leave it open.
QCoro::Task<bool> KategoriEkleGuncellePageState::kategoriSil()
{
    QPointer<KategoriEkleGuncellePageState> ben(this);
    if (!duzenleme())
        co_return false;
    const bool evet
        = co_await m_dialogs.silmeSor(baglam, dil("Uyarı"), dil("Kayıt silinecektir. Devam etmek istiyor musunuz?"));
    if (!ben || !evet)
        co_return false;
    const KavHttp::Form form { { L("id"), QString::number(KavDeger::tamsayi(belge.value(L("ID")), m_kategoriId)) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/KategoriSil"), form);
    if (!ben)
        co_return false;
    // The outcome is the number in the answer, so an answer without a whole number is treated as a
    // failure.
    if (!KavJson::tamsayiMi(s.SonucJSON)) {
        const QString mesaj = kwIslemHatasi(dil("İşlem sırasında bir hata oluştu!"), s);
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), mesaj, false);
        co_return false;
    }
    const qint64 n = s.SonucJSON.toLongLong();
    if (n == 0)
        co_return true;
    co_await m_dialogs.showAlert(baglam, dil("Uyarı"), silmeEngeli(n), false);
    co_return false;
}

QCoro::Task<void> KategoriEkleGuncellePageState::resimSec()
{
    // A picture is stored under the category's number, which a new category does not have yet.
    if (!duzenleme())
        co_return;
    QPointer<KategoriEkleGuncellePageState> ben(this);
    const QString yol = co_await KwDialogs::dosyaSec(
        baglam, dil("Kategori resmi seçin"), QStringLiteral("Resim (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    if (!ben)
        co_return;
    if (!yol.isEmpty()) {
        // Only a file that reads as a picture goes to the service.
        QImageReader okuyucu(yol);
        // Looks into the file itself, so a name ending in .png is not enough.
        if (okuyucu.format().isEmpty() || !okuyucu.canRead()) {
            KwDialogs::snackBar(dil("Uyarı"), dil("Seçilen dosya bir resim değil"), 2000);
        } else {
            // co_await is not allowed inside a catch handler, so only the plain snackBar call
            // stands there, and the check of ben comes after the block for both outcomes. ciz asks
            // for the picture with the same category number and the same 3.
            try {
                co_await m_resim.resimEkleGuncelle(yol, m_kategoriId, 3);
            } catch (const KavHata &) {
                KwDialogs::snackBar(dil("Uyarı"), dil("Dosya okunamadı"), 2000);
            }
            if (!ben)
                co_return;
        }
    }
    // Reached after a cancelled choice or a failure too; the redraw creates the picture widget
    // anew.
    Q_EMIT degisti();
}

KategoriEkleGuncellePage::KategoriEkleGuncellePage(
    std::optional<QVariantMap> kategori, std::optional<QVariantMap> ust, QWidget *parent)
    : QWidget(parent)
    , m_durum(new KategoriEkleGuncellePageState(std::move(kategori), std::move(ust), this))
{
    setObjectName(L("kategoriEkleGuncellePage"));
    // The state has no widget of its own and opens its dialogs and pickers over this one.
    m_durum->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, m_durum->baslik);
    m_bar = cerceve->baslikCubugu();
    // There is nothing to delete for a category that was never stored.
    if (m_durum->duzenleme()) {
        QToolButton *silDugmesi = m_bar->ikonAksiyonu(KwIkon::sil, L("silButonu"));
        connect(silDugmesi, &QToolButton::clicked, this, [this] { sil(); });
    }
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    QToolButton *kaydetDugmesi = cerceve->altEylemEkle(L("kaydetButonu"), KwIkon::onay);
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    // Queued, because the signal can come from a click on a widget of the form, and ciz clears
    // that form. The click handler is finished before the rebuild starts.
    connect(
        m_durum, &KategoriEkleGuncellePageState::degisti, this, &KategoriEkleGuncellePage::ciz, Qt::QueuedConnection);
    // Until a first good read there is no m_okunan to compare with, and leaving asks nothing.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(tutulan(), *m_okunan); });
    ciz();
    // For a new category this call returns at once and emits nothing; the ciz above has already
    // drawn its form.
    QTimer::singleShot(0, m_durum, [s = m_durum] { s->kategoriGetirID(); });
}

// The page closes only after a successful save, and only if it still exists; after a failure the
// user's input stays on screen.
QCoro::Task<void> KategoriEkleGuncellePage::kaydet()
{
    QPointer<KategoriEkleGuncellePage> ben(this);
    const bool kapat = co_await m_durum->kategoriEkleGuncelleMethod();
    if (ben && kapat)
        kwSayfaKapat(ben);
}

QCoro::Task<void> KategoriEkleGuncellePage::sil()
{
    QPointer<KategoriEkleGuncellePage> ben(this);
    const bool kapat = co_await m_durum->kategoriSil();
    if (ben && kapat)
        kwSayfaKapat(ben);
}

// The parent and the set are compared along with belge, because choosing them does not touch belge
// before a save.
KategoriEkleGuncellePage::Icerik KategoriEkleGuncellePage::tutulan() const
{
    return { m_durum->belge, m_durum->ust, m_durum->ozellikSeti };
}

void KategoriEkleGuncellePage::ciz()
{
    // Taken once, at the first drawing with everything read. Later redraws must not replace it, or
    // the changes made by then would count as stored.
    if (!m_okunan && m_durum->okuma == PortalIcerik::Okuma::Tamam)
        m_okunan = tutulan();
    KwListeCercevesi::temizle(m_form);
    QPointer<KategoriEkleGuncellePageState> s(m_durum);
    const QVariantMap &b = m_durum->belge;
    // The form is still drawn under the error bar, but a save is refused until the retry succeeds.
    if (m_durum->okuma == PortalIcerik::Okuma::Hata)
        m_form->addWidget(PortalIcerik::okumaHatasiCubugu([s] {
            if (s)
                s->kategoriGetirID();
        }, m_durum->okumaNedeni));
    // The helper may capture by reference since it is used only within this call. onChange lives
    // on in the field, so it holds its own copies of the key and of the guarded state pointer.
    auto alan = [&](const QString &etiket, const QString &anahtar, const char *ikon, int satir) {
        KwInputField::Ayarlar a;
        a.value = metin(b.value(anahtar));
        a.labeltext = etiket;
        a.fieldIcon = KwIkon::ikon(KwIkon::glifKodu(QString::fromLatin1(ikon)), Static::renkGetir());
        a.minLines = satir;
        a.maxLines = satir;
        a.onChange = [s, anahtar](QString t) {
            if (s)
                s->alanDegisti(anahtar, t);
        };
        auto *w = new KwInputField(a);
        w->setObjectName(anahtar);
        m_form->addWidget(w);
    };
    auto secimSatiri = [&](const QString &ad, const QString &baslik, const QString &deger, bool temizlenir,
                           std::function<void()> tikla, std::function<void()> temizle) {
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(ad);
        auto *yatay = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::kategori, Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        // Without a choice the heading is empty and gets no label, and the row shows just the text
        // saying that nothing is selected.
        if (!baslik.isEmpty()) {
            auto *ust = new QLabel(baslik);
            ust->setStyleSheet(L("color: gray; font-size: 11px;"));
            kolon->addWidget(ust);
        }
        auto *yazi = new QLabel(deger);
        yazi->setObjectName(L("deger"));
        yazi->setTextFormat(Qt::PlainText);
        kolon->addWidget(yazi);
        yatay->addLayout(kolon, 1);
        // The clear button appears only when there is something to clear.
        if (temizlenir) {
            QToolButton *t = KwListeCercevesi::ikonButonu(L("temizle"), KwIkon::sil, Static::renkGetir());
            // With the row as the context, this connection ends when the row is removed at the
            // next redraw.
            connect(t, &QToolButton::clicked, satir, temizle);
            yatay->addWidget(t);
        }
        connect(satir, &KwTiklanabilir::tiklandi, satir, tikla);
        m_form->addWidget(satir);
    };
    // Each field carries its record key as object name, and the same key is passed on with every
    // change of its text.
    alan(dil("Kategori adı"), L("ADI"), "title", 1);
    const auto &ust = m_durum->ust;
    secimSatiri(
        L("ustKategori"), ust ? dil("Bağlı kategori") : QString(),
        ust ? metin(ust->value(L("ADI"))) : dil("Bağlı kategori seçilmemiş"), ust.has_value(),
        [s] {
            if (s)
                s->ustKategoriSec();
        },
        [s] {
            if (s)
                s->ustTemizle();
        });
    const auto &set = m_durum->ozellikSeti;
    secimSatiri(
        L("ozellikSeti"), set ? dil("Özellik seti (Logo)") : QString(),
        set ? metin(set->value(L("NAME"))) : dil("Özellik seti seçilmemiş"), set.has_value(),
        [s] {
            if (s)
                s->ozellikSetiSecModal();
        },
        [s] {
            if (s)
                s->ozellikSetiTemizle();
        });
    alan(dil("Yetki kodu"), L("YETKI_KODU"), "vpn_key", 1);
    alan(dil("Cari kodu"), L("CARI_KOD"), "person", 1);
    alan(dil("Cari özel kodu"), L("CARI_SPECODE"), "people", 1);
    alan(dil("Cari Yetki kodu"), L("CARI_YETKI_KODU"), "vpn_key", 1);
    alan(dil("Kısa açıklama"), L("KISA_ACIKLAMA"), "description", 4);
    alan(dil("Açıklama"), L("ACIKLAMA"), "description", 6);
    if (m_durum->duzenleme()) {
        // The address holds the service's own path and the category's number only.
        const ResimOgesi oge = BllResim().resimGetirWidget(m_durum->kategoriId(), 3, 300);
        auto *resim = new KwAgResmi(oge.adres, oge.genislik, oge.yedekResim);
        resim->setObjectName(L("kategoriResmi"));
        resim->setFixedHeight(150);
        auto *tik = new KwTiklanabilir;
        tik->setObjectName(L("resimSec"));
        auto *ic = new QVBoxLayout(tik);
        ic->addWidget(resim, 0, Qt::AlignCenter);
        connect(tik, &KwTiklanabilir::tiklandi, tik, [s] {
            if (s)
                s->resimSec();
        });
        m_form->addWidget(tik);
    }
    // Takes up the remaining height, so the fields stay together at the top.
    m_form->addStretch(1);
}
