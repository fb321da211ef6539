/*
 * Loads the quotations for the board, sorts them into columns and takes a quotation through
 * document entry. A load first works out which salesmen the user may see, sends their references
 * to the service, splits the answer by STATUS and then reads the unsent quotations from the local
 * database. A revision or conversion copies the quotation's lines into the customer's pending
 * lines, opens the entry page, and afterwards updates the service, clears those lines and pushes.
 * The work runs in coroutines, where a QPointer to the state tells after a wait whether the page
 * has closed meanwhile.
 */
#include "TeklifFisleriAnasayfaPageState.h"
#include "BekleyenSatirlar.h"

#include "BllCariKart.h"
#include "BllLog.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Sync.h"
#include "musteri_liste/MusteriListeBack.h"

#include <QDebug>
#include <QWidget>

namespace {

// Numbers are cut towards zero, 3.7 giving 3, while text must be a whole number apart from blanks
// around it: " 12 " gives 12 and "3.5" gives nothing. Callers compare the optional directly, so an
// unreadable value never equals a real id.
std::optional<qint64> tamsayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return qint64(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// Whole numbers are written without a decimal part, 12.0 becoming "12"; other text passes
// unchanged and null becomes empty.
QString referansMetni(const QVariant &v)
{
    if (const auto n = tamsayi(v))
        return QString::number(*n);
    return v.isNull() ? QString() : v.toString();
}

// A list of records, or nothing when the answer has another shape.
std::optional<QList<QVariantMap>> kayitListesi(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &s : v.toList()) {
        // A single entry that is no record voids the whole list, so teklifDuzenle can't carry over
        // part of a quotation. An empty list is still a valid answer.
        if (s.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        l << s.toMap();
    }
    return l;
}

} // namespace

TeklifFisleriAnasayfaPageState::TeklifFisleriAnasayfaPageState(QObject *parent)
    : QObject(parent)
    , m_sync(std::make_unique<Sync>())
{
}

// Defined here because the header only declares Sync, and the unique_ptr needs the full type to
// delete it.
TeklifFisleriAnasayfaPageState::~TeklifFisleriAnasayfaPageState() = default;

// The tests run in order: stage -2 takes the local list, a stage of status 2 takes every refused
// quotation whatever its WFSTATUS, and the others take the open ones whose WFSTATUS equals the
// stage id. An open row with WFSTATUS 2 lands in stage 2; one without a readable WFSTATUS appears
// in no column.
QList<QVariantMap> TeklifFisleriAnasayfaPageState::kolonSatirlari(const QVariantMap &asama) const
{
    const qint64 id = tamsayi(asama.value(QStringLiteral("id"))).value_or(0);
    if (id == -2)
        return bekleyenTeklifler;
    if (tamsayi(asama.value(QStringLiteral("status"))) == 2)
        return reddedilenTeklifler;
    QList<QVariantMap> l;
    for (const QVariantMap &s : acikTeklifler)
        if (tamsayi(s.value(QStringLiteral("WFSTATUS"))) == id)
            l << s;
    return l;
}

QString TeklifFisleriAnasayfaPageState::idListesiMetni(const QVariantList &idler)
{
    QStringList parcalar;
    for (const QVariant &v : idler) {
        const auto n = tamsayi(v);
        parcalar << (n ? QString::number(*n) : QStringLiteral("null"));
    }
    return QLatin1Char('[') + parcalar.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// An AUTH_ID of 1 takes in every user; anyone else gets their own record and those whose PARENT_ID
// is their ID. For user 5 that means ID 5 or PARENT_ID 5, one level down and no further. If the
// users can't be read, the list ends up empty and is sent as "[]".
QCoro::Task<void> TeklifFisleriAnasayfaPageState::satisElemanlariGetir()
{
    QList<QVariantMap> kullanicilar;
    try {
        // every user: a page of them would leave subordinates out
        kullanicilar = m_kullanici.okunurKullanicilar();
    } catch (const std::exception &e) {
        qWarning() << "Kullanıcılar okunamadı:" << e.what();
    }
    const QVariantMap ben = m_depo.storagePersonelGetirMapped();
    const auto benimId = tamsayi(ben.value(QStringLiteral("ID")));
    const bool yonetici = tamsayi(ben.value(QStringLiteral("AUTH_ID"))) == 1;
    QVariantList idler;
    for (const QVariantMap &k : std::as_const(kullanicilar)) {
        // The test of benimId matters: two empty optionals compare equal, so without it a user
        // with no ID would match every record that lacks one.
        const bool kendisi = benimId && tamsayi(k.value(QStringLiteral("ID"))) == benimId;
        const bool astı = benimId && tamsayi(k.value(QStringLiteral("PARENT_ID"))) == benimId;
        if (yonetici || kendisi || astı)
            idler << k.value(QStringLiteral("CLIENT_SLSMAN_REF"));
    }
    satisElemaniIdleri = idler;
    Q_EMIT degisti();
    // Nothing is awaited here; this statement is what makes the function a coroutine its caller
    // can await.
    co_return;
}

QCoro::Task<void> TeklifFisleriAnasayfaPageState::listeleriOlustur()
{
    QPointer<TeklifFisleriAnasayfaPageState> ben(this);
    co_await satisElemanlariGetir();
    const KavHttp::Form form { { QStringLiteral("statusList"), QStringLiteral("[1,2]") },
        { QStringLiteral("satisElemaniIdsList"), idListesiMetni(satisElemaniIdleri) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/belge/teklifListesi"), form);
    if (!ben)
        co_return;
    // Only code 99 without a list counts as a failed load. Any other answer without a list goes on
    // below and empties the open and refused columns.
    if (s.kod() == 99 && s.SonucJSON.typeId() != QMetaType::QVariantList) {
        // the call failed: the columns keep what they showed
        yuklenemedi = true;
        hataNedeni = s.mesaj();
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(QStringLiteral("Teklif fişleri")), hataNedeni);
        Q_EMIT degisti();
        co_return;
    }
    yuklenemedi = false;
    acikTeklifler.clear();
    reddedilenTeklifler.clear();
    if (s.SonucJSON.typeId() == QMetaType::QVariantList) {
        for (const QVariant &v : s.SonucJSON.toList()) {
            if (v.typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap r = v.toMap();
            const auto status = tamsayi(r.value(QStringLiteral("STATUS")));
            // Rows with any other status, or none that can be read, are dropped.
            if (status == 1)
                acikTeklifler << r;
            else if (status == 2)
                reddedilenTeklifler << r;
        }
    }
    // IS NULL is asked separately because in SQL a comparison of NULL with 1 is never true. When
    // the read fails, the previous unsent list stays.
    try {
        // every unsent quotation, whatever the page size: one left out would never be seen
        bekleyenTeklifler = m_baslik.getAllWithSpecificQuery(
            QStringLiteral("M_TYPE = ? AND (IS_SYNC IS NULL OR IS_SYNC <> ?)"), { 4, 1 }, false);
    } catch (const std::exception &e) {
        qWarning() << "Bekleyen teklifler okunamadı:" << e.what();
    }
    Q_EMIT degisti();
}

// A quotation with TRCODE 1 gives 2 on an order and 1 on the other kinds; any other TRCODE gives 1
// and 8.
qint64 TeklifFisleriAnasayfaPageState::donusumTrCode(int belgeTuru, qint64 teklifTrCode)
{
    const bool alis = teklifTrCode == 1;
    if (belgeTuru == 1)
        return alis ? 2 : 1;
    return alis ? 1 : 8;
}

// Nothing local changes until the lines have arrived, the customer is found, the entry checks have
// passed and the user has agreed to lose pending lines. The quotation is taken by value, since the
// card that started this may be gone after the first wait.
QCoro::Task<void> TeklifFisleriAnasayfaPageState::teklifDuzenle(QVariantMap teklif, int belgeTuru)
{
    QPointer<TeklifFisleriAnasayfaPageState> ben(this);
    const QVariant teklifRef = teklif.value(QStringLiteral("LOGICALREF"));
    KavHttp http;
    const KavHttp::Form form { { QStringLiteral("teklifID"), referansMetni(teklifRef) } };
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/belge/TeklifDetayListesiTeklifID"), form);
    if (!ben)
        co_return;
    const auto satirlar = kayitListesi(s.SonucJSON);
    if (!satirlar) {
        qWarning() << "Teklif satırları alınamadı:" << referansMetni(teklifRef) << s.kod() << s.mesaj();
        co_return;
    }
    const auto cariRef = tamsayi(teklif.value(QStringLiteral("CLIENTREF")));
    QList<QVariantMap> cariler;
    try {
        if (cariRef)
            cariler = BllCariKart().getAll({ { QStringLiteral("LOGICALREF"), *cariRef } });
    } catch (const std::exception &e) {
        qWarning() << "Cari okunamadı:" << *cariRef << e.what();
    }
    // Getting past this point proves that cariRef holds a value, which the later uses of *cariRef
    // rely on.
    if (cariler.isEmpty())
        co_return;
    const qint64 teklifYonu = tamsayi(teklif.value(QStringLiteral("TRCODE"))).value_or(0) == 1 ? 2 : 1;
    {
        // the same checks as the customer menu's road into entry
        MusteriListeBack kontrol;
        const std::optional<QVariantMap> kart
            = co_await kontrol.belgeGirisKontrol(baglam, cariler.first(), belgeTuru, teklifYonu);
        if (!ben || !kart)
            co_return;
        // The check may hand back a changed customer card, and that one goes to the entry page.
        cariler.first() = *kart;
    }
    // the customer's unfinished lines of document entry would be lost without a word
    bool bekleyenVar = false;
    try {
        bekleyenVar = BekleyenSatirlar::say(BekleyenSahip::belge(*cariRef)) > 0;
    } catch (const std::exception &e) {
        qWarning() << "Bekleyen satırlar okunamadı:" << e.what();
    }
    if (bekleyenVar) {
        KwDialogs soru;
        const bool evet = co_await soru.silmeSor(baglam, Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("bekleyen_satirlar_silinecek")));
        if (!ben || !evet)
            co_return;
    }

    const qint64 teklifTrCode = tamsayi(teklif.value(QStringLiteral("TRCODE"))).value_or(0);
    try {
        // Removing the old pending lines and writing the new ones form one transaction, committed
        // only after the last line.
        VeritabaniIslemi islem(veritabani());
        co_await m_fatura.detaylariSil(BekleyenSatirlar::kimlik(BekleyenSahip::belge(*cariRef)), *cariRef);
        for (QVariantMap satir : std::as_const(*satirlar)) {
            // the key of the device that made the line would overwrite a local line
            satir.remove(QStringLiteral("PK_ID"));
            satir.insert(QStringLiteral("CLIENTREF"), *cariRef);
            satir.insert(QStringLiteral("ORDFICHEREF"), BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge));
            satir.insert(QStringLiteral("ARA_SATIS_ID"), -1);
            satir.insert(QStringLiteral("TUP_SAYIM_DURUM"), 1);
            satir.insert(QStringLiteral("TUP_SAYIM_YAPILAN_ISLEM"), 1);
            satir.insert(QStringLiteral("TUP_SAYIM_YENI_DEPO"), -1);
            satir.insert(QStringLiteral("TUP_SAYIM_YENI_CARI"), -1);
            // Conversions rewrite the line's code, so a line of a TRCODE 1 quotation becomes 2 on
            // an order. A revision, kind 4, keeps the line's own code.
            if (belgeTuru >= 1 && belgeTuru <= 3)
                satir.insert(QStringLiteral("TRCODE"), donusumTrCode(belgeTuru, teklifTrCode));
            m_detay.insertOrUpdate(satir);
        }
        islem.commit();
    } catch (const std::exception &e) {
        BllLog::logError(QStringLiteral("Teklif satırları yazılamadı: ") + QString::fromUtf8(e.what()));
        KwDialogs uyari;
        // undone whole: the customer's pending lines are as they were
        uyari.showAlert(baglam, Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("Teklifin satırları belgeye aktarılamadı; hiçbir şey değiştirilmedi.")), false);
        co_return;
    }

    const QVariantMap giris { { QStringLiteral("cariKarti"), cariler.first() },
        { QStringLiteral("belgeTipi"), belgeTuru }, { QStringLiteral("islemYonu"), teklifTrCode == 1 ? 2 : 1 },
        { QStringLiteral("erpReferansi"), tamsayi(teklifRef).value_or(-1) } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, QStringLiteral("FaturaFisIslemleriPage"), giris);
    if (!ben)
        co_return;
    // Only a result map with islem 1 means the document was completed. Otherwise the quotation
    // stays as it was on the service, while the clean-up and push below still run.
    if (sonuc.typeId() == QMetaType::QVariantMap && tamsayi(sonuc.toMap().value(QStringLiteral("islem"))) == 1) {
        if (belgeTuru == 4) {
            co_await m_back.teklifSil(tamsayi(teklifRef).value_or(-1), true);
        } else {
            // The stage sent encodes the target: -101 for an order, -102 for an invoice, -103 for
            // a dispatch note. Status 4 lies outside the statuses 1 and 2 that the load asks for,
            // so the quotation leaves the board.
            const IslemSonucu isaret = co_await m_back.asamaGuncelle(4, teklif, -(100 + belgeTuru));
            if (!isaret.basarili()) {
                // still listed as open: the user must know it was converted already
                KwDialogs uyari;
                uyari.showAlert(baglam, Static::getLangData(QStringLiteral("uyari")),
                    kwIslemHatasi(Static::getLangData(QStringLiteral("islem_hata")), isaret), false);
            }
        }
        if (!ben)
            co_return;
    }
    // The copied lines served this entry only, so they go whether it was completed or abandoned. A
    // failure is logged and doesn't hold up the push.
    try {
        co_await m_fatura.detaylariSil(BekleyenSatirlar::kimlik(BekleyenSahip::belge(*cariRef)), *cariRef);
    } catch (const std::exception &e) {
        qWarning() << "Bekleyen satırlar silinemedi:" << e.what();
    }
    co_await push();
}

QCoro::Task<void> TeklifFisleriAnasayfaPageState::islemler(QVariantMap teklif)
{
    // The conversion is started without being awaited, so the menu can close at once. The reload
    // below then follows the closing of the menu, not the end of the conversion, which reloads
    // through push itself.
    QPointer<TeklifFisleriAnasayfaPageState> ben(this);
    // named: a temporary in the awaited call would be destroyed twice by this compiler
    const std::function<void(int)> donustur = [this, ben, teklif](int tur) {
        if (ben)
            teklifDuzenle(teklif, tur);
    };
    co_await m_back.teklifFisleriIslemlerModal(teklif, donustur);
    if (ben)
        co_await listeleriOlustur();
}

QCoro::Task<void> TeklifFisleriAnasayfaPageState::gonder()
{
    co_await push();
}

QCoro::Task<void> TeklifFisleriAnasayfaPageState::push()
{
    QPointer<TeklifFisleriAnasayfaPageState> ben(this);
    co_await m_sync->sunucuyaGonder(baglam, false, true);
    if (!ben)
        co_return;
    Q_EMIT degisti();
    co_await listeleriOlustur();
}
