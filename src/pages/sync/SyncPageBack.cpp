/*
 * Supplies the tiles of the synchronisation page and starts the download behind each. An entry's
 * ID is the link between the two halves: the menu lists write it and senkIslemi compares it, so a
 * new tile needs a branch there with the same text. Downloads are started and left to run; `tut`
 * holds their repository and takes their exceptions, so the caller learns neither their end nor
 * their failure.
 */
#include "SyncPageBack.h"

#include "BllBanka.h"
#include "BllBildirim.h"
#include "BllCariKart.h"
#include "BllDepo.h"
#include "BllDinamikSayfa.h"
#include "BllDovizCins.h"
#include "BllFirma.h"
#include "BllKategori.h"
#include "BllKullanici.h"
#include "BllLog.h"
#include "BllMiktarBirimDetay.h"
#include "BllResim.h"
#include "BllSabit.h"
#include "BllSayfa.h"
#include "BllSbtTupHareket.h"
#include "BllSevkAdresleri.h"
#include "BllSlsman.h"
#include "BllSozlesmeDetay.h"
#include "BllStokKarti.h"
#include "BllStokKartiHs.h"
#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "Static.h"

#include <QVariantMap>

namespace {

// Makes one tile's map. The icon is stored as an int, which the page casts back to a character.
// MODUL is added only when positive, and its presence makes the page ask for changed or all rows.
QVariantMap girdi(const QString &dilAnahtari, const QString &id, char16_t ikon, const char *renk, int modul = 0)
{
    QVariantMap m { { QStringLiteral("ADI"), Static::getLangData(dilAnahtari) }, { QStringLiteral("ICON"), int(ikon) },
        { QStringLiteral("RENK"), QString::fromLatin1(renk) }, { QStringLiteral("ID"), id } };
    if (modul > 0)
        m.insert(QStringLiteral("MODUL"), modul);
    return m;
}

// Keeps the repository alive until its download ends, whatever happens to the page.
QCoro::Task<void> tut(std::shared_ptr<void> sahip, QCoro::Task<void> gorev)
{
    // `sahip` lives in the coroutine's frame, so the repository's count can't reach zero while the
    // download waits. As a shared_ptr<void> it accepts every repository type and still deletes it
    // as its real type. Exceptions must stop here: the callers drop the returned task, so nobody
    // would see one that left it.
    try {
        co_await std::move(gorev);
    } catch (const std::exception &e) {
        // Logging may throw too, and that is swallowed for the same reason. An exception not
        // derived from std::exception ends the download without a log entry.
        try {
            BllLog::logError(QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
    }
    // The parameter is needed for its lifetime alone; this only quiets the warning about an unused
    // name.
    Q_UNUSED(sahip)
}

} // namespace

// The repositories are shared, not owned outright, because a running download holds a second
// reference through `tut`. If the page closes in the middle, this object lets go of its own
// reference and the repository is deleted when the download ends.
SyncPageBack::SyncPageBack()
    : m_cariKart(std::make_shared<BllCariKart>())
    , m_stokKarti(std::make_shared<BllStokKarti>())
    , m_stokKartiHs(std::make_shared<BllStokKartiHs>())
    , m_kategori(std::make_shared<BllKategori>())
    , m_dinamikSayfa(std::make_shared<BllDinamikSayfa>())
    , m_sevkAdresleri(std::make_shared<BllSevkAdresleri>())
    , m_sozlesmeDetay(std::make_shared<BllSozlesmeDetay>())
    , m_miktarBirimDetay(std::make_shared<BllMiktarBirimDetay>())
    , m_dovizCins(std::make_shared<BllDovizCins>())
    , m_banka(std::make_shared<BllBanka>())
    , m_firma(std::make_shared<BllFirma>())
    , m_depo(std::make_shared<BllDepo>())
    , m_kullanici(std::make_shared<BllKullanici>())
    , m_sayfa(std::make_shared<BllSayfa>())
    , m_slsman(std::make_shared<BllSlsman>())
    , m_resim(std::make_shared<BllResim>())
    , m_sabit(std::make_shared<BllSabit>())
    , m_bildirim(std::make_shared<BllBildirim>())
    , m_tupKimlikKarti(std::make_shared<BllTupKimlikKarti>())
    , m_tupGazKullanim(std::make_shared<BllTupGazKullanim>())
    , m_sbtTupHareket(std::make_shared<BllSbtTupHareket>())
{
    // These tiles carry no module number, so a tap starts them without a question. Their names are
    // translated once, here, and stay as they are for the life of this object.
    m_digerMenuler = {
        girdi(QStringLiteral("birimler"), QStringLiteral("birim"), 0xe268, "#5C6BC0"),
        girdi(QStringLiteral("doviz_cinsleri"), QStringLiteral("dovizCins"), 0xe57d, "#43A047"),
        girdi(QStringLiteral("bankalar"), QStringLiteral("banka"), 0xe7ee, "#00897B"),
        girdi(QStringLiteral("firma"), QStringLiteral("firma"), 0xe0af, "#6D4C41"),
        girdi(QStringLiteral("depolar"), QStringLiteral("depo"), 0xe88a, "#F4511E"),
        girdi(QStringLiteral("personeller"), QStringLiteral("personel"), 0xe939, "#3949AB"),
        girdi(QStringLiteral("yetkiler"), QStringLiteral("yetki"), 0xe32a, "#E53935"),
        girdi(QStringLiteral("satis_personelleri"), QStringLiteral("satisPersonel"), 0xe939, "#8E24AA"),
        girdi(QStringLiteral("resimler"), QStringLiteral("resim"), 0xe3f4, "#FB8C00"),
        girdi(QStringLiteral("sabitler"), QStringLiteral("sabit"), 0xe897, "#546E7A"),
        girdi(QStringLiteral("bildirim_sablonlari"), QStringLiteral("bildirim"), 0xe7f4, "#C0CA33"),
        girdi(QStringLiteral("clear_cache"), QStringLiteral("cache_sil"), 0xe7f4, "#757575"),
        girdi(QStringLiteral("tup_kimlik_kartlari"), QStringLiteral("tupKimlikKarti"), 0xe1db, "#0277BD"),
        girdi(QStringLiteral("tup_hareketleri"), QStringLiteral("tupHareketleri"), 0xe8d4, "#00838F"),
    };
}

SyncPageBack::~SyncPageBack() = default;

// Built anew at each call, so the names follow the language in use at that moment. Only customers
// (3) and items (1) carry a module number, which the page puts into its reset request.
QVariantList SyncPageBack::syncMenuDegisken() const
{
    return {
        girdi(QStringLiteral("cariler"), QStringLiteral("cari"), 0xe7fb, "#1E88E5", 3),
        girdi(QStringLiteral("malzemeler"), QStringLiteral("malzeme"), 0xe1d1, "#D81B60", 1),
        girdi(QStringLiteral("temp_urunler"), QStringLiteral("tempUrun"), 0xe896, "#7CB342"),
        girdi(QStringLiteral("kategoriler"), QStringLiteral("kategori"), 0xe574, "#FDD835"),
        girdi(QStringLiteral("DinamikSayfalarPage"), QStringLiteral("dinamikSayfa"), 0xe7f9, "#00ACC1"),
        girdi(QStringLiteral("sevk_adresleri"), QStringLiteral("sevkAdresleri"), 0xe55a, "#8D6E63"),
        girdi(QStringLiteral("sozlesme"), QStringLiteral("sozlesme"), 0xebcb, "#26A69A"),
    };
}

// Each call to a repository hands its task to `tut`, and the function returns without waiting for
// the download to end. The codes are compared exactly, including case, and an unknown one does
// nothing. The cache entry is the exception to the pattern: it is a plain call with no task to
// hold.
void SyncPageBack::senkIslemi(const QString &kod, QObject *context)
{
    if (kod == QLatin1String("cari"))
        tut(m_cariKart, m_cariKart->cariKartSunucudanGetir(context, true));
    else if (kod == QLatin1String("malzeme"))
        tut(m_stokKarti, m_stokKarti->stoKartiSunucudanGetir(context, true));
    else if (kod == QLatin1String("tempUrun"))
        tut(m_stokKartiHs, m_stokKartiHs->tempStokListesiOlustur(context));
    else if (kod == QLatin1String("kategori"))
        tut(m_kategori, m_kategori->syncKategori(true));
    else if (kod == QLatin1String("dinamikSayfa"))
        tut(m_dinamikSayfa, m_dinamikSayfa->dinamikSayfalarSync());
    else if (kod == QLatin1String("sevkAdresleri"))
        tut(m_sevkAdresleri, m_sevkAdresleri->sevkAdresleriSync(true));
    else if (kod == QLatin1String("sozlesme"))
        tut(m_sozlesmeDetay, m_sozlesmeDetay->syncSozlesmeDetay(true));
    else if (kod == QLatin1String("birim"))
        tut(m_miktarBirimDetay, m_miktarBirimDetay->miktarBirimDetaylariSunucudanGetir(true));
    else if (kod == QLatin1String("dovizCins"))
        tut(m_dovizCins, m_dovizCins->syncDovizCinsi(true));
    else if (kod == QLatin1String("banka"))
        tut(m_banka, m_banka->syncBanka(true));
    else if (kod == QLatin1String("firma"))
        tut(m_firma, m_firma->syncFirma(true));
    else if (kod == QLatin1String("depo"))
        tut(m_depo, m_depo->syncDepolar(true));
    else if (kod == QLatin1String("personel"))
        tut(m_kullanici, m_kullanici->personelSunucudanGetir(false, true));
    else if (kod == QLatin1String("yetki"))
        tut(m_sayfa, m_sayfa->syncYetki(true));
    else if (kod == QLatin1String("satisPersonel"))
        tut(m_slsman, m_slsman->syncSatisElemanlari(true));
    else if (kod == QLatin1String("resim"))
        tut(m_resim, m_resim->resimSync(context, true));
    else if (kod == QLatin1String("sabit"))
        tut(m_sabit, m_sabit->syncSabitler(true));
    else if (kod == QLatin1String("bildirim"))
        tut(m_bildirim, m_bildirim->syncBildirimSablonlari(true));
    else if (kod == QLatin1String("cache_sil"))
        m_resim->deleteCacheDir();
    else if (kod == QLatin1String("tupKimlikKarti")) {
        // One tile starts two downloads. The second doesn't wait for the first to end, and each
        // holds its own repository, so a failure in one leaves the other running.
        tut(m_tupKimlikKarti, m_tupKimlikKarti->syncTupKimlikKarti(context, true));
        tut(m_tupGazKullanim, m_tupGazKullanim->syncTupGazKullanim(context, true));
    } else if (kod == QLatin1String("tupHareketleri"))
        tut(m_sbtTupHareket, m_sbtTupHareket->syncTupHareketleri());
}
