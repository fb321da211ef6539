/*
 * Keeps the device's tables and the service in step. A push checks the state of local rows and
 * then sends, a pull downloads module by module, a reset clears the tables and may fill them
 * again, and the automatic pass runs a push and then the short pull. These are coroutines on one
 * event loop, so another can start at any wait; file-wide flags, tested and set without a wait in
 * between, keep a push and a reset apart. IS_SYNC ties the parts together: the check writes it and
 * the reset counts it before clearing.
 */
#include "Sync.h"

#include "BekletilenSiparisler.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <chrono>
#include <optional>
#include <qcoro/qcorotimer.h>

namespace {

// Process-wide: one push at a time, and the reset must know of every running pull.
bool g_gonderim = false;
// A count and not a flag, since several instances can pull at the same time and the first to
// finish must not hide the others.
int g_getirme = 0;
bool g_sifirlama = false;
// Pages that hold off the automatic pass, and whether a pass is running.
int g_bekleten = 0;
bool g_gecis = false;

// Rows written per transaction by a state check before the event loop gets a turn.
constexpr int kontrolParcasi = 100;

const QString belgeNotu
    = QStringLiteral("İlgili belgenin numarası Logo ERP sistemi üzerinden güncellenmiştir. Eski FisNo: ");
QString hataMesaji()
{
    return Static::getLangData(QStringLiteral("İşlem sırasında bir hata oluştu!"));
}

struct SayacTut
{
    int &sayac;
    explicit SayacTut(int &s)
        : sayac(s)
    {
        ++sayac;
    }
    ~SayacTut() { --sayac; }
};

// Sets the flag while it lives and clears it at the end without looking at its earlier value. It
// must therefore be built only where the flag is known to be false; a second holder would clear it
// under the first.
struct BayrakTut
{
    bool &bayrak;
    explicit BayrakTut(bool &b)
        : bayrak(b)
    {
        bayrak = true;
    }
    ~BayrakTut() { bayrak = false; }
};

QWidget *widget(QObject *o)
{
    return qobject_cast<QWidget *>(o);
}

void hataYaz(const std::exception &e)
{
    // Logging may itself throw; that is swallowed so that a handler calling this can go on with
    // its clean-up.
    try {
        BllLog::logError(QString::fromUtf8(e.what()));
    } catch (...) {
    }
}

QCoro::Task<void> siraVer()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

bool metinMi(const QVariant &v)
{
    return !v.isNull() && v.typeId() == QMetaType::QString;
}

bool belgeTuru(int type)
{
    // Check types 1 and 3 stand for rows of the order headers, looked up by GUID; type 2 stands
    // for collections, looked up by SPEC_FIELD3.
    return type == 1 || type == 3;
}

} // namespace

Sync::Sync() = default;

// Coroutines keep their own copy of this shared flag, so after a wait they can see that the object
// is gone without touching it.
Sync::~Sync()
{
    *m_canli = false;
}

bool Sync::gonderimSurecte()
{
    return g_gonderim;
}

bool Sync::getirmeSurecte()
{
    return g_getirme > 0 || g_sifirlama;
}

std::function<QWidget *()> &Sync::ilkKurulumSayfasi()
{
    static std::function<QWidget *()> yapici;
    return yapici;
}

QCoro::Task<void> Sync::veritabaniHazirla(bool drop)
{
    m_viewStokKarti.createStokKartiView(drop);
    m_viewSiparisBaslik.createOrderFicheView(drop);
    m_viewStokKartiHs.createStokKartiViewHizliSatis(drop, QString());
    m_viewTahsilat.createTahsilatView(drop);
    m_viewSiparisDetay.createOrderLineView();
    m_ayarlar.ayarlariHazirla();
    m_firma.firmaBilgileriAyarla();
    m_sayfa.yetkileriYukle();
    co_return;
}

// ---------------------------------------------------------------------------------- push

QCoro::Task<void> Sync::sunucuyaGonder(QObject *context, bool kontrol, bool showLoading)
{
    // Any instance's push, or a reset that is clearing the tables, holds off every other push:
    // two pushes reading the same unsent rows would post them twice.
    if (gonderimDevamEdiyor || g_gonderim || g_sifirlama) {
        if (showLoading)
            KwDialogs::snackBar(Static::getLangData(QStringLiteral("Uyarı")), Static::getLangData(mesgulMesaji), 2000);
        co_return;
    }
    // No co_await lies between the test above and this line, so no second push can slip in.
    BayrakTut surec(g_gonderim);
    gonderimDevamEdiyor = true;
    const std::shared_ptr<bool> canli = m_canli;
    try {
        co_await gonder(widget(context), kontrol, showLoading);
    } catch (const std::exception &e) {
        hataYaz(e);
    } catch (...) {
    }
    if (*canli)
        gonderimDevamEdiyor = false;
}

QCoro::Task<void> Sync::gonder(QWidget *context, bool kontrol, bool showLoading)
{
    // The time is recorded only when every call of this push was answered and accepted.
    bool kesildi = false;
    // kesildi also catches a connection that was lost and came back during the push, which the
    // value read at the end would not show.
    const QMetaObject::Connection dinleyici
        = QObject::connect(&Static::baglantiDurumuNotifier(), &BaglantiDurumuNotifier::degisti, [&kesildi](bool bagli) {
              if (!bagli)
                  kesildi = true;
          });
    // The listener writes to a local variable by reference, so it must be cut off on every way
    // out, an exception included.
    struct Ayir
    {
        QMetaObject::Connection c;
        ~Ayir() { QObject::disconnect(c); }
    } ayir { dinleyici };

    // The order matters: freed orders are set to unsent first, then the check corrects the states,
    // and the sends come last so that they work on the rows as the first two left them.
    co_await bekletilenleriDene();
    // The check is skipped while no version has been learned, which is the empty text, and for
    // exactly 4.2.37.
    const QString versiyon = servisVersiyonu();
    if (!versiyon.isEmpty() && versiyon != QLatin1String("4.2.37"))
        co_await durumKontrolu(context, showLoading);

    const QDateTime zaman = QDateTime::currentDateTime();
    if (showLoading)
        m_dialogs.showLoading(context);
    // Kept aside so that the loading overlay is closed before the error is passed on.
    std::exception_ptr hata;
    // A refused call leaves its rows unsent: the push did not happen as far as the time goes.
    bool kabul = true;
    try {
        // The call stands on the left of &&, so each one is made even after an earlier refusal;
        // the other way round, false would skip it. With answers true, false, true, true all four
        // are made and kabul ends false. An exception does skip the remaining sends.
        kabul = co_await m_siparisBaslik.siparisGonder(kontrol) && kabul;
        kabul = co_await m_tahsilatOdeme.tahsilatOdemeGonder() && kabul;
        kabul = co_await m_clientGeoPos.sunucuyaGonder() && kabul;
        kabul = co_await m_log.logKayitlariniGonder() && kabul;
    } catch (...) {
        hata = std::current_exception();
    }
    if (showLoading)
        m_dialogs.closeLoading(context);
    if (hata)
        std::rethrow_exception(hata);
    if (kabul && !kesildi && Static::baglantiDurumuNotifier().value())
        m_localStorage.setLocalStorageString(QStringLiteral("SonSenkronZamani"), KavTarih::servisMetni(zaman));
}

QCoro::Task<void> Sync::bekletilenleriDene()
{
    for (const QVariantMap &b : BekletilenSiparisler::hepsi()) {
        const QString guid = b.value(QStringLiteral("GUID")).toString();
        if (BekletilenSiparisler::soruluyorMu(guid))
            continue;
        const QVariantMap baslik = m_siparisBaslik.getAll({ { QStringLiteral("GUID"), guid } }, 1).value(0);
        if (baslik.isEmpty() || baslik.value(QStringLiteral("IS_SYNC")).toInt() == 1) {
            BekletilenSiparisler::cikar(guid);
            continue;
        }
        const KavHttp::Form form { { QStringLiteral("logo_siparis_json"),
                                       QString::fromUtf8(KavJson::yaz(b.value(QStringLiteral("SIPARIS")))) },
            { QStringLiteral("onay_ret_aciklama"), b.value(QStringLiteral("ACIKLAMA")).toString() } };
        // The held order is posted as it was stored, and any result other than 1 keeps it on hold
        // for a later push.
        const IslemSonucu s = co_await m_http.httpPost(QStringLiteral("/Belge/LogoSiparisEkleGuncelle"), form);
        if (s.Sonuc != 1)
            continue;
        // The old order is closed: the new one goes with this push.
        m_siparisBaslik.execRawQuery(QStringLiteral("update M_ORDER_FICHE set IS_SYNC=0 where PK_ID=?"),
            { baslik.value(QStringLiteral("PK_ID")) });
        // Taken off the list only after the update above, so that the order stays on hold if the
        // update throws.
        BekletilenSiparisler::cikar(guid);
    }
}

// Each document check decides only the headers of its own kind, told by M_TYPE (2 invoice,
// 3 dispatch note, 1 order): TRCODE alone cannot tell them apart, since invoices and
// dispatch notes share the codes 1, 3, 6 and 8. Quotations and material slips are asked by
// none of the checks and keep the state their own sends gave them.
std::optional<QList<Sync::Kontrol>> Sync::kontrolListeleri(
    const QList<QVariantMap> &basliklar, const QList<QVariantMap> &tahsilatlar)
{
    // Each entry is type, mType, keys and numbers; the map below turns M_TYPE into an index of
    // this list. A header with M_TYPE 2 goes to index 0 and is asked as type 1, mType 2; M_TYPE 3
    // goes to index 1 and is asked as type 3, mType 1. The last entry is for collections.
    QList<Kontrol> l { { 1, 2, {}, {} }, { 3, 1, {}, {} }, { 1, 1, {}, {} }, { 2, 0, {}, {} } };
    const QHash<qint64, int> turSirasi { { 2, 0 }, { 3, 1 }, { 1, 2 } };
    for (const QVariantMap &b : basliklar) {
        bool ok = false;
        const qint64 tur = b.value(QStringLiteral("M_TYPE")).toLongLong(&ok);
        if (!ok || !turSirasi.contains(tur))
            continue;
        const QVariant anahtar = b.value(QStringLiteral("GUID"));
        const QVariant no = b.value(QStringLiteral("FICHENO"));
        // One such row without a text key or number gives up the whole check, not just that row;
        // durumKontrolu then asks nothing and the states stay as they are.
        if (!metinMi(anahtar) || !metinMi(no))
            return std::nullopt;
        Kontrol &k = l[turSirasi.value(tur)];
        // Both lists grow together: position i in one belongs to position i in the other, and
        // belgeKontrol relies on it.
        k.anahtarlar << anahtar.toString();
        k.numaralar << no.toString();
    }
    for (const QVariantMap &t : tahsilatlar) {
        const QVariant anahtar = t.value(QStringLiteral("SPEC_FIELD3"));
        const QVariant no = t.value(QStringLiteral("FICHE_NO"));
        if (!metinMi(anahtar) || !metinMi(no))
            return std::nullopt;
        l[3].anahtarlar << anahtar.toString();
        l[3].numaralar << no.toString();
    }
    return l;
}

QCoro::Task<void> Sync::durumKontrolu(QWidget *context, bool showLoading)
{
    const QList<QVariantMap> basliklar
        = m_siparisBaslik.execRawQuerySelect(QStringLiteral("select M_TYPE, GUID, FICHENO from M_ORDER_FICHE"))
              .value_or(QList<QVariantMap>());
    const QList<QVariantMap> tahsilatlar
        = m_tahsilatOdeme.execRawQuerySelect(QStringLiteral("select SPEC_FIELD3, FICHE_NO from M_COLLECTION_PAYMENT"))
              .value_or(QList<QVariantMap>());
    const std::optional<QList<Kontrol>> listeler = kontrolListeleri(basliklar, tahsilatlar);
    if (!listeler)
        co_return;
    // Awaited one after the other, because the checks share m_bekletilen and m_onbellek.
    for (const Kontrol &k : *listeler)
        co_await belgeKontrol(context, k.type, k.mType, k.anahtarlar, k.numaralar, showLoading);
}

// Asks the service which of the keys it knows and writes the answer into IS_SYNC: known rows
// become 1 and may take over the service's number, unknown ones become 0. The lists are taken by
// value since the coroutine still reads them after its waits.
QCoro::Task<void> Sync::belgeKontrol(
    QObject *context, int type, int mType, QStringList anahtarlar, QStringList numaralar, bool showLoading)
{
    QWidget *ctx = widget(context);
    if (showLoading)
        m_dialogs.showLoading(ctx);
    bool tamam = false;
    m_bekletilen = BekletilenSiparisler::anahtarlar();
    try {
        QVariantList guidler;
        guidler.reserve(anahtarlar.size());
        for (const QString &a : anahtarlar)
            guidler << a;
        const KavHttp::Form form { { QStringLiteral("type"), QString::number(type) },
            { QStringLiteral("mType"), QString::number(mType) },
            { QStringLiteral("guidArray"), QString::fromUtf8(KavJson::yaz(guidler)) } };
        const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Belge/BelgeKontrol"), form);
        // Without this test an answer that is not a list would read as an empty one, and rows the
        // service does know would be set to unsent.
        if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
            throw KavHata(QStringLiteral("Belge kontrol cevabı bir liste değil"));
        QHash<QString, QVariantMap> bilinen;
        for (const QVariant &v : cevap.SonucJSON.toList()) {
            const QVariantMap satir = v.toMap();
            const QString guid = satir.value(QStringLiteral("GUID")).toString();
            if (!bilinen.contains(guid))
                bilinen.insert(guid, satir);
        }
        // 250 keys make the parts 0-99, 100-199 and 200-249, with a turn for the event loop before
        // the second and the third.
        for (qsizetype bas = 0; bas < anahtarlar.size(); bas += kontrolParcasi) {
            if (bas > 0)
                co_await siraVer();
            const qsizetype son = std::min<qsizetype>(anahtarlar.size(), bas + kontrolParcasi);
            // Read after the turn given away, since rows may have changed in the meantime. Up to
            // the end of this part nothing suspends, so no other coroutine runs while the cache is
            // in use and the transaction is open.
            QHash<QString, QVariantMap> onbellek = satirlariOku(belgeTuru(type), anahtarlar.mid(bas, son - bas));
            m_onbellek = &onbellek;
            // m_onbellek points to a local of this round and must be null again before that local
            // goes, also on an exception. birak is declared after onbellek and is therefore
            // destroyed before it.
            struct Birak
            {
                QHash<QString, QVariantMap> *&p;
                ~Birak() { p = nullptr; }
            } birak { m_onbellek };
            VeritabaniIslemi islem(veritabani());
            for (qsizetype i = bas; i < son; ++i) {
                const QString &anahtar = anahtarlar.at(i);
                const auto it = bilinen.constFind(anahtar);
                const bool var = it != bilinen.constEnd();
                // First the plain state, then the number: handleBelgeBilgisi can set the row back
                // to 0 when the service knows the document without a number.
                updateSyncStatus(anahtar, type, var ? 1 : 0);
                if (var)
                    handleBelgeBilgisi(anahtar, numaralar.value(i), type, mType, *it);
            }
            // Reached only if every row of the part went through; parts committed earlier stay
            // written when a later one fails.
            islem.commit();
        }
        tamam = true;
    } catch (...) {
        // A failed check leaves the rows it did not reach; the next push asks again.
    }
    if (showLoading) {
        m_dialogs.closeLoading(ctx);
        if (tamam)
            KwDialogs::snackBar(Static::getLangData(QStringLiteral("Bilgi")),
                Static::getLangData(
                    QStringLiteral("Belge kontrol işlemi tamamlanmış olup belge durumları güncellenmiştir")),
                2000);
        else
            KwDialogs::snackBar(Static::getLangData(QStringLiteral("Uyarı")),
                Static::getLangData(QStringLiteral("Belge kontrol işlemi sırasında bir hata oluştu")), 2000, Qt::red);
    }
}

// A null number and an empty one are treated alike: the service has the document but has not
// numbered it, so it is handled as unsent.
void Sync::handleBelgeBilgisi(
    const QString &anahtar, const QString &yerelNo, int type, int mType, const QVariantMap &satir)
{
    const QVariant no = satir.value(QStringLiteral("FICHENO"));
    const QString erpNo = no.isNull() ? QString() : no.toString();
    if (!erpNo.isEmpty())
        updateFicheNo(anahtar, yerelNo, type, mType, erpNo);
    else
        updateSyncStatus(anahtar, type, 0);
}

// For a document with the local number A-12 and the answer S-9, the row gets S-9, IS_SYNC 1 and,
// if GENEXP3 is empty, a note that ends in A-12. On the next check the numbers are equal, so only
// IS_SYNC is set.
void Sync::updateFicheNo(const QString &anahtar, const QString &yerelNo, int type, int mType, const QString &erpNo)
{
    const bool belge = belgeTuru(type) && mType != 0;
    const QString noAlani = belge ? QStringLiteral("FICHENO") : QStringLiteral("FICHE_NO");
    if (const std::optional<QVariantMap> eski = satirBul(belge, anahtar);
        eski && eski->value(noAlani).toString() != erpNo) {
        // A child row of a split collection keeps its parent's number.
        if (!belge && !eski->value(QStringLiteral("PARENT_ID")).isNull())
            return;
        QVariantMap degisen { { noAlani, erpNo }, { QStringLiteral("IS_SYNC"), 1 } };
        if (belge && eski->value(QStringLiteral("GENEXP3")).toString().isEmpty())
            degisen.insert(QStringLiteral("GENEXP3"), QString(belgeNotu + yerelNo));
        satirYaz(belge, *eski, degisen);
        return;
    }
    updateSyncStatus(anahtar, type, 1);
}

void Sync::updateSyncStatus(const QString &anahtar, int type, int deger)
{
    const bool belge = belgeTuru(type);
    const std::optional<QVariantMap> eski = satirBul(belge, anahtar);
    if (!eski)
        return;
    if (!belge && !eski->value(QStringLiteral("PARENT_ID")).isNull())
        return;
    // An edited order waiting for its old one to close is not the ERP's to send yet.
    if (belge && deger == 0 && m_bekletilen.contains(anahtar))
        return;
    satirYaz(belge, *eski, { { QStringLiteral("IS_SYNC"), deger } });
}

const BaseRepository &Sync::depo(bool belge) const
{
    return belge ? static_cast<const BaseRepository &>(m_siparisBaslik)
                 : static_cast<const BaseRepository &>(m_tahsilatOdeme);
}

// During a check the cache is the only source: a key missing from it counts as having no row, and
// no query is made. The row is returned as a copy, so the caller's one stays unchanged when
// satirYaz replaces the cache entry.
std::optional<QVariantMap> Sync::satirBul(bool belge, const QString &anahtar) const
{
    if (m_onbellek) {
        const auto it = m_onbellek->constFind(anahtar);
        if (it == m_onbellek->constEnd())
            return std::nullopt;
        return *it;
    }
    const QList<QVariantMap> l
        = depo(belge).getAll({ { belge ? QStringLiteral("GUID") : QStringLiteral("SPEC_FIELD3"), anahtar } }, 1);
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// Writes the columns that change, by the row's key: the same row as writing it back whole.
void Sync::satirYaz(bool belge, const QVariantMap &eski, const QVariantMap &degisen)
{
    QStringList atamalar;
    QVariantList degerler;
    for (auto it = degisen.cbegin(); it != degisen.cend(); ++it) {
        const QVariant onceki = eski.value(it.key());
        // The null test is needed beside the text because a null and an empty text both read as
        // "". IS_SYNC going from 1 to 1 is dropped here, so an unchanged row costs no write.
        if (onceki.isNull() == it.value().isNull() && onceki.toString() == it.value().toString())
            continue;
        atamalar << it.key() + QStringLiteral("=?");
        degerler << it.value();
    }
    if (atamalar.isEmpty())
        return;
    // The key goes last, to match the last placeholder. If FICHENO changes and IS_SYNC is already
    // 1, the statement is "set FICHENO=? where PK_ID=?" with two values.
    degerler << eski.value(QStringLiteral("PK_ID"));
    depo(belge).execRawQuery(QStringLiteral("update ") + depo(belge).tabloAdi() + QStringLiteral(" set ")
            + atamalar.join(QLatin1Char(',')) + QStringLiteral(" where PK_ID=?"),
        degerler);
    // The next step for the same key must see the new values: updateFicheNo reads the row that
    // updateSyncStatus has just written.
    if (m_onbellek) {
        QVariantMap yeni = eski;
        for (auto it = degisen.cbegin(); it != degisen.cend(); ++it)
            yeni.insert(it.key(), it.value());
        m_onbellek->insert(eski.value(belge ? QStringLiteral("GUID") : QStringLiteral("SPEC_FIELD3")).toString(), yeni);
    }
}

// The rows of the keys of one part of a check, the first row of each key.
QHash<QString, QVariantMap> Sync::satirlariOku(bool belge, const QStringList &anahtarlar) const
{
    QHash<QString, QVariantMap> l;
    if (anahtarlar.isEmpty())
        return l;
    const QString alan = belge ? QStringLiteral("GUID") : QStringLiteral("SPEC_FIELD3");
    QStringList yerler;
    QVariantList degerler;
    for (const QString &a : anahtarlar) {
        yerler << QStringLiteral("?");
        degerler << a;
    }
    // Only what the check reads and writes.
    const QString kolonlar = belge ? QStringLiteral("PK_ID, GUID, IS_SYNC, FICHENO, GENEXP3")
                                   : QStringLiteral("PK_ID, SPEC_FIELD3, IS_SYNC, FICHE_NO, PARENT_ID");
    // The order by PK_ID together with the contains test below keeps the lowest PK_ID of a
    // repeated key. A column that satirYaz has to compare must be in kolonlar, otherwise its old
    // value reads as null.
    const auto satirlar = depo(belge).execRawQuerySelect(QStringLiteral("select ") + kolonlar + QStringLiteral(" from ")
            + depo(belge).tabloAdi() + QStringLiteral(" where ") + alan + QStringLiteral(" in (")
            + yerler.join(QLatin1Char(',')) + QStringLiteral(") order by PK_ID"),
        degerler);
    for (const QVariantMap &s : satirlar.value_or(QList<QVariantMap>())) {
        const QString a = s.value(alan).toString();
        if (!l.contains(a))
            l.insert(a, s);
    }
    return l;
}

// ---------------------------------------------------------------------------------- pull

void Sync::isaretle(const QString &kod)
{
    m_dialogs.modulGuncelle(kod);
}

QCoro::Task<void> Sync::sunucudanGetir(bool onlyPeriodic, bool skipPersonnel, QObject *context, bool showLoading)
{
    QWidget *ctx = widget(context);
    if (showLoading) {
        for (QVariant &v : m_dialogs.ilerlemeListesi) {
            QVariantMap m = v.toMap();
            m.insert(QStringLiteral("TAMAMLANDI"), 0);
            v = m;
        }
        m_dialogs.showSifirlaModal(ctx);
    }
    const std::shared_ptr<bool> canli = m_canli;
    co_await getir(onlyPeriodic, skipPersonnel);
    if (!*canli)
        co_return;
    // Closed whenever it was opened: a dialog left open would hold the screen.
    if (showLoading)
        m_dialogs.sifirlaModalKapat();
    if (showLoading && !m_alinamayanlar.isEmpty())
        co_await uyari(ctx, alinamayanlarMetni());
}

QString Sync::alinamayanlarMetni() const
{
    QStringList adlar;
    // A code with no entry in the progress list is shown as it is. Dropping repeats matters in a
    // full pull, where dovizCins is fetched twice and can fail twice.
    for (const QString &kod : m_alinamayanlar) {
        QString ad = kod;
        for (const QVariant &v : m_dialogs.ilerlemeListesi) {
            const QVariantMap m = v.toMap();
            if (m.value(QStringLiteral("KOD")).toString() == kod)
                ad = m.value(QStringLiteral("ADI")).toString();
        }
        if (!adlar.contains(ad))
            adlar << ad;
    }
    return Static::getLangData(QStringLiteral("alinamayan_moduller")) + QStringLiteral(": ")
        + adlar.join(QStringLiteral(", "));
}

// kod and adim are taken by value: the steps are capturing lambdas, and one that is a coroutine
// itself reads its captures after a wait, so the function object must live until the step ends,
// here in this coroutine's frame.
QCoro::Task<void> Sync::modulGetir(QString kod, std::function<QCoro::Task<void>()> adim)
{
    // One module's failure is logged and the pull goes on with the next; the list of the
    // failed ones is told once at the end.
    try {
        co_await adim();
    } catch (const std::exception &e) {
        hataYaz(e);
        m_alinamayanlar << kod;
    } catch (...) {
        m_alinamayanlar << kod;
    }
    // Marked after a failure too, so the progress list runs to its end; m_alinamayanlar is what
    // tells the failed modules apart.
    isaretle(kod);
}

QCoro::Task<bool> Sync::getir(bool onlyPeriodic, bool skipPersonnel)
{
    SayacTut sayac(g_getirme);
    m_alinamayanlar.clear();
    if (!onlyPeriodic) {
        // Runs outside modulGetir, so an std::exception here is logged but neither notes a failed
        // module nor makes the result false.
        try {
            co_await m_cariKart.onTanimliCariGetirSync();
        } catch (const std::exception &e) {
            hataYaz(e);
        }
        co_await modulGetir(QStringLiteral("sistem_ayar"), [this]() -> QCoro::Task<void> {
            co_await m_sistemAyarlari.syncSistemAyarlari();
            m_ayarlar.ayarlariHazirla();
        });
        co_await modulGetir(QStringLiteral("personel"),
            [this, skipPersonnel]() { return m_kullanici.personelSunucudanGetir(skipPersonnel); });
        co_await modulGetir(
            QStringLiteral("birim"), [this]() { return m_miktarBirimDetay.miktarBirimDetaylariSunucudanGetir(); });
        co_await modulGetir(QStringLiteral("dovizCins"), [this]() { return m_dovizCins.syncDovizCinsi(); });
        co_await modulGetir(QStringLiteral("banka"), [this]() { return m_banka.syncBanka(); });
        co_await modulGetir(QStringLiteral("depo"), [this]() { return m_depo.syncDepolar(); });
        co_await modulGetir(QStringLiteral("yetki"), [this]() { return m_sayfa.syncYetki(); });
        co_await modulGetir(QStringLiteral("firma"), [this]() { return m_firma.syncFirma(); });
        co_await modulGetir(QStringLiteral("satis_eleman"), [this]() { return m_slsman.syncSatisElemanlari(); });
        co_await modulGetir(QStringLiteral("sabitler"), [this]() { return m_sabit.syncSabitler(); });
        co_await modulGetir(
            QStringLiteral("yazici_tasarimlari"), [this]() { return m_yaziciTasarimi.syncYaziciTasarimi(); });
        co_await modulGetir(
            QStringLiteral("dinamik_sayfalar"), [this]() { return m_dinamikSayfa.dinamikSayfalarSync(); });
        co_await modulGetir(QStringLiteral("sevk_adresleri"), [this]() { return m_sevkAdresleri.sevkAdresleriSync(); });
        co_await modulGetir(QStringLiteral("resimler"), [this]() { return m_resim.resimSync(); });
        co_await modulGetir(QStringLiteral("bildirim"), [this]() { return m_bildirim.syncBildirimSablonlari(); });
        co_await modulGetir(QStringLiteral("kategori"), [this]() { return m_kategori.syncKategori(); });
        co_await modulGetir(QStringLiteral("sozlesme"), [this]() { return m_sozlesmeDetay.syncSozlesmeDetay(); });
    }
    co_await periyodikGetir();
    co_return m_alinamayanlar.isEmpty();
}

QCoro::Task<void> Sync::periyodikGetir()
{
    // Guards this one instance, while g_getirme counts the pulls of all. A second call returns at
    // once and does not wait for the running one.
    if (getirmeDevamEdiyor)
        co_return;
    getirmeDevamEdiyor = true;
    const std::shared_ptr<bool> canli = m_canli;
    try {
        co_await modulGetir(QStringLiteral("urun"), [this]() -> QCoro::Task<void> {
            // With ONLINE_STOK_ISLEM on, the products are not downloaded; the empty step still
            // marks urun.
            if (!Static::ayarlarJson().value(QStringLiteral("ONLINE_STOK_ISLEM")).toBool())
                co_await m_stokKarti.stoKartiSunucudanGetir();
        });
        co_await modulGetir(QStringLiteral("cari"), [this]() { return m_cariKart.cariKartSunucudanGetir(); });
        co_await modulGetir(QStringLiteral("dovizCins"), [this]() { return m_dovizCins.syncDovizCinsi(); });
        getServiceVersion();
    } catch (const std::exception &e) {
        hataYaz(e);
    } catch (...) {
    }
    if (*canli)
        getirmeDevamEdiyor = false;
}

QCoro::Task<void> Sync::getServiceVersion()
{
    // An object of its own: callers start this without waiting, and it may outlive them.
    auto firma = std::make_unique<BllFirma>();
    try {
        const IslemSonucu cevap = co_await firma->getServiceVersion();
        QVariant yuk = cevap.SonucJSON;
        if (yuk.isNull())
            co_return;
        if (yuk.typeId() == QMetaType::QString)
            yuk = KavJson::parse(yuk.toString().toUtf8());
        if (yuk.typeId() != QMetaType::QVariantMap)
            co_return;
        const QVariant v = yuk.toMap().value(QStringLiteral("version"));
        // An answer without a version is stored as "~" and not as an empty text, because gonder
        // takes an empty text for no answer yet and would skip the state check.
        if (v.isNull())
            servisVersiyonu() = QStringLiteral("~");
        else if (v.typeId() == QMetaType::QString)
            servisVersiyonu() = v.toString();
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------- reset

int Sync::gitmeyenVeriKontrol() const
{
    auto say = [](const BaseRepository &r) {
        const auto l = r.execRawQuerySelect(
            QStringLiteral("select count(*) as ADET from ") + r.tabloAdi() + QStringLiteral(" where IS_SYNC = 0"));
        return l && !l->isEmpty() ? l->first().value(QStringLiteral("ADET")).toInt() : 0;
    };
    return say(m_siparisBaslik) + say(m_tahsilatOdeme);
}

int Sync::gitmeyenHataliVeriKontrol() const
{
    // Collections the service refused are marked like documents and would be lost as silently.
    auto say = [](const BaseRepository &r) {
        const auto l = r.execRawQuerySelect(QStringLiteral("select count(*) as ADET from ") + r.tabloAdi()
            + QStringLiteral(" where IS_SYNC = 2 OR IS_SYNC = 3"));
        return l && !l->isEmpty() ? l->first().value(QStringLiteral("ADET")).toInt() : 0;
    };
    return say(m_siparisBaslik) + say(m_tahsilatOdeme);
}

QCoro::Task<void> Sync::uyari(QWidget *context, QString mesaj)
{
    co_await m_dialogs.showAlert(context, Static::getLangData(QStringLiteral("Uyarı")), mesaj, false);
}

// The questions come in order: a general warning except on the first set-up, then, only if unsent
// or refused rows are counted, a refusal or a second question. Without reloading, such rows stop
// the reset at once; with it, the system setting decides between refusing and asking.
QCoro::Task<void> Sync::sifirla(QObject *context, bool ilkKurulum, bool showLoading, bool verileriYenidenYukle)
{
    QWidget *ctx = widget(context);
    bool devam = true;
    if (!ilkKurulum)
        devam = co_await m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("Uyarı")),
            QStringLiteral("Cihazdaki tüm veriler silinecek olup, ERP sisteminden tekrar oluşturulacaktır. Tüm "
                           "verilerin ERP sisteme işlendiğinden eminseniz işleme devam ediniz."),
            true);
    getServiceVersion();
    if (!devam)
        co_return;

    const int n = gitmeyenVeriKontrol();
    const int m = gitmeyenHataliVeriKontrol();
    if (n + m > 0) {
        if (!verileriYenidenYukle) {
            co_await uyari(ctx,
                Static::getLangData(QStringLiteral("ERP sisteme ulaşmayan %1, hatalı olabilecek %2 belge mevcut. "
                                                   "Gönderilmeyen verilerden dolayı işlem yapamazsınız."))
                    .arg(n)
                    .arg(m));
            co_return;
        }
        if (Static::ayarlarJsonSistem().value(QStringLiteral("SIFIRLAMADA_BELGE_VARSA_DURDUR")).toBool()) {
            co_await uyari(ctx,
                Static::getLangData(
                    QStringLiteral(
                        "ERP sisteme ulaşmayan %1, hatalı olabilecek %2 belge mevcut. İşleme devam edemezsiniz."))
                    .arg(n)
                    .arg(m));
            co_return;
        }
        if (!co_await m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("Uyarı")),
                Static::getLangData(QStringLiteral("ERP sisteme ulaşmayan %1, hatalı olabilecek %2 belge mevcut, "
                                                   "verileri temizlemek istiyor musunuz?"))
                    .arg(n)
                    .arg(m),
                true))
            co_return;
    }
    co_await verileriTemizle(showLoading, context, verileriYenidenYukle);
}

QCoro::Task<void> Sync::verileriTemizle(bool showLoading, QObject *context, bool verileriYenidenYukle)
{
    QWidget *ctx = widget(context);
    if (!verileriYenidenYukle
        && !co_await m_dialogs.silmeSor(ctx, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Tüm veriler sıfırlanacaktır. İşleme devam etmek istiyor musunuz?"))))
        co_return;
    // Tables are never dropped under a running push or pull, nor under another reset.
    if (g_gonderim || g_getirme > 0 || g_sifirlama) {
        co_await uyari(ctx, Static::getLangData(mesgulMesaji));
        co_return;
    }
    // Set with no wait after the test above, so nothing can start in between. It is an optional so
    // that the flag can be released before the function ends.
    std::optional<BayrakTut> sifirlama(std::in_place, g_sifirlama);
    const IslemSonucu cevap = co_await m_http.httpGet(QStringLiteral("/sistem/sifirla"), true);
    if (cevap.kod() == 99) {
        co_await uyari(ctx, hataMesaji());
        co_return;
    }
    // Tested again because the call above was a wait: sunucuyaGonder is held off by g_sifirlama,
    // but a pull does not look at that flag and may have begun.
    if (g_gonderim || g_getirme > 0) {
        co_await uyari(ctx, Static::getLangData(mesgulMesaji));
        co_return;
    }
    const bool ilerleme = showLoading && verileriYenidenYukle;
    if (ilerleme) {
        for (QVariant &v : m_dialogs.ilerlemeListesi) {
            QVariantMap mm = v.toMap();
            mm.insert(QStringLiteral("TAMAMLANDI"), 0);
            v = mm;
        }
        m_dialogs.showSifirlaModal(ctx);
    }
    bool tamam = true;
    try {
        m_sqlite.sifirlanacakTablolariSil();
        m_sqlite.createAndOpenDatabase();
        if (verileriYenidenYukle)
            tamam = co_await getir(false, false);
    } catch (const std::exception &e) {
        hataYaz(e);
        tamam = false;
    }
    if (!verileriYenidenYukle) {
        if (!tamam) {
            co_await uyari(ctx, hataMesaji());
            co_return;
        }
        // The tables are clear: the set-up page runs a reset of its own, which this one
        // must not hold off while it waits for the page.
        sifirlama.reset();
        if (ilkKurulumSayfasi() && navigatorKey())
            co_await navigatorKey()->push(ilkKurulumSayfasi()());
        co_return;
    }
    if (ilerleme) {
        co_await siraVer();
        m_dialogs.sifirlaModalKapat();
    }
    // A failed module is only reported here; the views are still made and the /girisPage route is
    // still opened, with what could be fetched.
    if (!tamam)
        co_await uyari(ctx, hataMesaji());
    try {
        co_await veritabaniHazirla(true);
    } catch (const std::exception &e) {
        hataYaz(e);
    }
    co_await siraVer();
    if (navigatorKey() && navigatorKey()->rotaVar(QStringLiteral("/girisPage")))
        navigatorKey()->pushNamed(QStringLiteral("/girisPage"));
}

// ---------------------------------------------------------------------------------- pass

QCoro::Task<void> Sync::gonderAl()
{
    // The flag is also set by OtomatikGecisBekletici, so a page that holds off the pass makes this
    // return at once.
    if (otomatikGonderimDevamEdiyor())
        co_return;
    otomatikGonderimDevamEdiyor() = true;
    g_gecis = true;
    try {
        // The push comes first, so local changes go out before the pull. A push held off by
        // another one just returns, and the short pull still follows.
        co_await sunucuyaGonder();
        co_await sunucudanGetir(true, false);
    } catch (...) {
    }
    g_gecis = false;
    // Not simply false: a page may have begun to hold off the pass while it ran.
    otomatikGonderimDevamEdiyor() = g_bekleten > 0;
}

OtomatikGecisBekletici::OtomatikGecisBekletici()
{
    ++g_bekleten;
    otomatikGonderimDevamEdiyor() = true;
}

OtomatikGecisBekletici::~OtomatikGecisBekletici()
{
    --g_bekleten;
    // The flag falls only with the last holder and with no pass running. Say a pass runs and a
    // page opens: the pass ends and leaves the flag set because the count is 1; when the page
    // closes, the count is 0 and the flag is cleared.
    otomatikGonderimDevamEdiyor() = g_bekleten > 0 || g_gecis;
}
