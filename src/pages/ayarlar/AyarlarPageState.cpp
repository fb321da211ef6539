/*
 * Moves the device, company and personal settings between memory, the stored copies and the
 * service, and tells whether memory holds unsaved edits. The live values are the two Static maps;
 * m_cihazOnce and m_sistemOnce are snapshots of them, used both to find edits and to undo them.
 * Code that lays other values over the live maps must renew the matching snapshot, or the new
 * values would look like edits. A save stores the device settings, sends the company settings if
 * they are due, reloads, renews the snapshots and sends the personal record last.
 */
#include "AyarlarPageState.h"

#include "AyarBelgeleri.h"
#include "BllLog.h"
#include "KavDil.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KwKaydedilmemis.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"

#include <QDebug>

namespace {

// A download whose payload cannot be stored counts as failed, with no reason of the service's.
QCoro::Task<TamIndirme::Doldurus> indir(BllSistemAyarlari &depo)
{
    try {
        co_return co_await depo.sistemAyarlariniIndir(false);
    } catch (const std::exception &e) {
        qWarning() << "Sistem ayarları indirilemedi:" << e.what();
        co_return TamIndirme::Doldurus { false, IslemSonucu::hata(QString::fromUtf8(e.what())) };
    }
}

// Only the device settings; an unreadable stored copy changes nothing.
void cihazAyarlariniHazirla(const BllAyarlar &depo)
{
    const QList<QVariantMap> satirlar = depo.getAll();
    if (!satirlar.isEmpty())
        AyarBelgeleri::cihazAyarlariniUygula(satirlar.first().value(QStringLiteral("JSON_VALUE")));
}

// A failure is only logged. This runs after the service has accepted a save, and a failed refresh
// of the users must not make that save look failed.
QCoro::Task<void> kullanicilariYenile(BllKullanici &kullanici)
{
    try {
        co_await kullanici.personelSunucudanGetir(false);
    } catch (const std::exception &e) {
        qWarning() << "Kullanıcılar yenilenemedi:" << e.what();
    }
}

} // namespace

// The order fixes the tab indices. Administrators get general 0, printer 1, system 2 and service
// 3; for others the service tab moves up to 2.
QStringList AyarlarPageState::sekmeAnahtarlari(bool yonetici)
{
    QStringList s { QStringLiteral("genel_ayarlar"), QStringLiteral("yazici_ayarlari") };
    if (yonetici)
        s << QStringLiteral("sistem_ayarlari");
    s << QStringLiteral("servis_ayarlari");
    return s;
}

bool AyarlarPageState::yonetici() const
{
    // Without a stored user or an AUTH_ID the value converts to 0, which is not an administrator.
    return m_store.storagePersonelGetirMapped().value(QStringLiteral("AUTH_ID")).toLongLong() == 1;
}

QCoro::Task<int> AyarlarPageState::sistemAyarlariSync()
{
    const TamIndirme::Doldurus d = co_await indir(m_sistemAyarlari);
    if (!d.yazildi) {
        co_await KavDiyalog::aktif().showAlert(
            dil("uyari"), kwOkumaHatasi(dil("sistem_ayarlari_indirilemedi"), d.cevap), false);
        co_return 99;
    }
    // Memory is loaded first and the snapshot taken after it. The other way round, the downloaded
    // values would count as unsaved edits.
    m_ayarlar.ayarlariHazirla();
    durumuAl();
    KavDiyalog::aktif().snackBar(dil("bilgi"), dil("sistem_ayarlari_senkronize_edildi"), 2000);
    co_return 1;
}

QCoro::Task<bool> AyarlarPageState::sistemAyarlariniGonder()
{
    const IslemSonucu cevap = co_await m_sistemAyarlari.sistemAyarlariKaydet();
    // Kept apart from the return value, because the service can accept the settings and the
    // download after it still fail. The method then returns false, yet the closing message may say
    // that they were sent.
    m_sonGonderimKabul = cevap.kod() == 1;
    if (cevap.kod() != 1) {
        // The edits stay in memory for another try.
        const QString mesaj = cevap.mesaj().trimmed().isEmpty() ? dil("islem_hata") : cevap.mesaj();
        BllLog::logError(dil("sistem_ayarlari") + QStringLiteral(": ") + mesaj);
        co_await KavDiyalog::aktif().showAlert(dil("uyari"), mesaj, false);
        co_return false;
    }
    // Reads the accepted settings back into the stored copy. Whether that worked decides if the
    // caller may lay that copy over memory.
    const bool indirildi = (co_await indir(m_sistemAyarlari)).yazildi;
    co_await kullanicilariYenile(m_kullanici);
    KavDiyalog::aktif().snackBar(dil("bilgi"), dil("sistem_ayarlari_guncellendi"), 1000);
    // Without a fresh stored copy the map in memory is what the service holds.
    co_return indirildi;
}

QCoro::Task<void> AyarlarPageState::ayarlariKaydet()
{
    if (m_kaydediliyor)
        co_return;
    m_kaydediliyor = true;
    // The destructor clears the flag on every way out, an exception from an awaited call included.
    // Otherwise one failed save would block all later ones.
    struct Bitince
    {
        bool &bayrak;
        ~Bitince() { bayrak = false; }
    } bitince { m_kaydediliyor };
    // Comes before the first call to the service, so a refused or failed send does not stop the
    // device settings from being saved.
    m_ayarlar.ayarKaydet();
    KavDiyalog::aktif().snackBar(dil("bilgi"), dil("ayarlar_kaydet_bilgi_text"), 1000);

    bool sistemKopyasiYeni = false;
    bool sistemGonderildi = false;
    // The index alone is not enough: position 2 is the system tab for an administrator but the
    // service tab for everyone else.
    if (sonDokunulanSekme == sistemSekmesi && yonetici()) {
        if (sistemAyarlariIndirildi) {
            sistemKopyasiYeni = co_await sistemAyarlariniGonder();
            sistemGonderildi = m_sonGonderimKabul;
        } else {
            co_await KavDiyalog::aktif().showAlert(dil("uyari"), dil("sistem_ayarlari_indirilmedi"), false);
        }
    }
    // The stored company copy is laid over memory only when it holds what was just sent;
    // otherwise unsent company edits would be replaced without a word.
    if (sistemKopyasiYeni)
        m_ayarlar.ayarlariHazirla();
    else
        cihazAyarlariniHazirla(m_ayarlar);
    // company edits that were not sent are still unsaved
    m_cihazOnce = Static::ayarlarJson();
    // After a refused send the old snapshot stays, so the company edits still count as unsaved and
    // leaving the page still asks.
    if (sistemKopyasiYeni)
        m_sistemOnce = Static::ayarlarJsonSistem();

    // Tried whatever became of the company settings; a failure only leaves its line out of the
    // closing message.
    const bool kisisel = co_await kisiselAyarlariGonder();
    // The messages above follow each other within a second; the last one says all that was
    // kept, long enough to be read.
    QStringList kayitlar { dil("ayarlar_kaydet_bilgi_text") };
    if (sistemGonderildi)
        kayitlar << dil("sistem_ayarlari_guncellendi");
    if (kisisel)
        kayitlar << dil("kisisel_ayarlariniz_sisteme_gonderildi");
    KavDiyalog::aktif().snackBar(dil("bilgi"), kayitlar.join(QLatin1Char('\n')), 3000);
}

// Fetches the signed-in user's record, parses its OZELLIK_JSON and sends the record back with that
// field written out afresh. Failures end in false without an alert.
QCoro::Task<bool> AyarlarPageState::kisiselAyarlariGonder()
{
    try {
        const qint64 id = m_store.storagePersonelGetirMapped().value(QStringLiteral("ID"), qint64(-1)).toLongLong();
        std::optional<QVariantMap> kayit = (co_await m_personel.personelGetirByID(id)).kayit;
        if (!kayit)
            co_return false;
        const QVariant ozellik = kayit->value(QStringLiteral("OZELLIK_JSON"));
        // Only text can be parsed here; a record whose field is missing or of another type is not
        // sent.
        if (ozellik.typeId() != QMetaType::QString)
            co_return false;
        QString hata;
        // Text that does not parse ends the attempt, so the record on the service is not
        // overwritten with a broken field.
        const QVariant cozulmus = KavJson::parse(ozellik.toString().toUtf8(), &hata);
        if (!hata.isEmpty())
            co_return false;
        kayit->insert(QStringLiteral("OZELLIK_JSON"), QString::fromUtf8(KavJson::yaz(cozulmus)));
        const IslemSonucu cevap = co_await m_personel.personelEkleGuncelle(*kayit);
        if (cevap.kod() != 1)
            co_return false;
        KavDiyalog::aktif().snackBar(dil("bilgi"), dil("kisisel_ayarlariniz_sisteme_gonderildi"), 1500);
        co_await kullanicilariYenile(m_kullanici);
        co_return true;
    } catch (const std::exception &e) {
        qWarning() << "Kişisel ayarlar gönderilemedi:" << e.what();
    }
    co_return false;
}

void AyarlarPageState::durumuAl()
{
    // The maps are implicitly shared, so a snapshot costs little, and a later edit detaches the
    // live map and leaves the snapshot as it was.
    m_cihazOnce = Static::ayarlarJson();
    m_sistemOnce = Static::ayarlarJsonSistem();
}

bool AyarlarPageState::kaydedilmemisVar() const
{
    return !ayniAyarlar(Static::ayarlarJson(), m_cihazOnce, StaticVarsayilanlar::cihazAyarlari())
        || !ayniAyarlar(Static::ayarlarJsonSistem(), m_sistemOnce, StaticVarsayilanlar::sistemAyarlari());
}

namespace {
bool ayarDegeriAyni(const QVariant &a, const QVariant &b, const QVariant &varsayilan)
{
    // A missing or null value is read as its default, so a control that merely writes the default
    // makes no edit. With a default of 1, an absent key against 1 is the same, but against 2 it is
    // a change.
    const auto okunan = [&varsayilan](const QVariant &v) { return v.isValid() && !v.isNull() ? v : varsayilan; };
    const QVariant x = okunan(a);
    const QVariant y = okunan(b);
    // Nested maps are compared key by key with the matching part of the defaults, so an inner key
    // that is missing is filled in as well.
    if (x.typeId() == QMetaType::QVariantMap && y.typeId() == QMetaType::QVariantMap)
        return AyarlarPageState::ayniAyarlar(x.toMap(), y.toMap(), varsayilan.toMap());
    // a key without a default, or a list's items: by value, nothing equal to nothing
    return kwAyniDeger(x, y);
}
} // namespace

bool AyarlarPageState::ayniAyarlar(const QVariantMap &a, const QVariantMap &b, const QVariantMap &varsayilan)
{
    // Covers every key of the first map, also those the second lacks, for which value() gives an
    // invalid variant and so the default.
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!ayarDegeriAyni(it.value(), b.value(it.key()), varsayilan.value(it.key())))
            return false;
    // Only keys found in the second map alone are left. For {X:1} against {X:1, Y:0} the first
    // loop finds no difference, and this one compares the default of Y with 0.
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()) && !ayarDegeriAyni(QVariant(), it.value(), varsayilan.value(it.key())))
            return false;
    return true;
}

void AyarlarPageState::kaydedilmemisleriBirak()
{
    // Assigns through the returned references, so whatever reads the settings next sees the values
    // of the last snapshot.
    Static::ayarlarJson() = m_cihazOnce;
    Static::ayarlarJsonSistem() = m_sistemOnce;
}
