/*
 * Joins the stored number series with the kinds list for display, and holds the single record
 * under edit in kayit. duzenlemeyeBasla() must run first: it replaces kayit, the setters then
 * overwrite single keys in it, and kaydet() checks the resulting number's length before passing
 * the map to m_numara. Whether the record carries a PK_ID decides between adding and updating.
 */
#include "BelgeNoPageState.h"

#include "KavMetin.h"
#include "KwDialogs.h"
#include "M_DOC_NUMBER.h"
#include "Static.h"

namespace {

// Callers pass 8 or 15; the text has to name the limit that was applied.
QString uzunlukHatasi(int sinir)
{
    return sinir == 8 ? Static::getLangData(
               QStringLiteral("Belge Numarası Uzaunluğu Çek Senet İşlemlerinde Max 8 Karakter Olmalıdır."))
                      : Static::getLangData(QStringLiteral("Belge Numarası Uzaunluğu Max 15 Karakter Olmalıdır."));
}

} // namespace

BelgeNoPageState::BelgeNoPageState()
    : m_dialogs(std::make_unique<KwDialogs>())
{
}

BelgeNoPageState::~BelgeNoPageState() = default;

// Must keep the order of sekmeTurleri(), because the page uses one tab index for both lists.
QStringList BelgeNoPageState::sekmeBasliklari()
{
    return { Static::getLangData(L("SiparislerPage")), Static::getLangData(L("FaturalarPage")),
        Static::getLangData(L("IrsaliyelerPage")), Static::getLangData(L("TahsilatlarPage")) };
}

QVariantList BelgeNoPageState::turler(qint64 docType)
{
    QVariantList l;
    for (const QVariant &v : Static::staticListe().value(L("LOCAL_NUMARALANDIRMA_TURLERI"))) {
        if (v.toMap().value(L("TYPE")).toLongLong() == docType)
            l << v;
    }
    return l;
}

// A series is kept when a kinds entry has its OP_TYPE as TRCODE and its DOC_TYPE as TYPE; without
// a match it is left out. The break stops a second matching entry from listing it twice.
QList<QVariantMap> BelgeNoPageState::seriler(qint64 docType) const
{
    QList<QVariantMap> l;
    const QVariantList tanimlar = turler(docType);
    for (QVariantMap s : m_numara.getLocalBelgeNumarasi(docType)) {
        if (s.value(L("DOC_TYPE")).isNull())
            continue;
        for (const QVariant &t : tanimlar) {
            const QVariantMap m = t.toMap();
            if (m.value(L("TRCODE")).toLongLong() == s.value(L("OP_TYPE")).toLongLong()
                && m.value(L("TYPE")).toLongLong() == s.value(L("DOC_TYPE")).toLongLong()) {
                s.insert(L("AD"), Static::getLangData(m.value(L("NAME")).toString()));
                s.insert(L("ONIZLEME"), BllBelgeNumarasi::onIzlemeOlustur(s, docType));
                l << s;
                break;
            }
        }
    }
    return l;
}

QVariantMap BelgeNoPageState::yeniKayit()
{
    // Without PK_ID, kaydet() treats the record as an insert.
    QVariantMap k = M_DOC_NUMBER().toJson();
    k.remove(L("PK_ID"));
    return k;
}

void BelgeNoPageState::duzenlemeyeBasla(const QVariantMap &seri)
{
    kayit = seri;
    // AD and ONIZLEME were added by seriler() for display and must not reach insertOrUpdate().
    kayit.remove(L("AD"));
    kayit.remove(L("ONIZLEME"));
    if (kayit.value(L("DOC_TYPE")).isNull())
        kayit.insert(L("DOC_TYPE"), sekmeTurleri().value(seciliSekme, 1));
}

bool BelgeNoPageState::cekSenet() const
{
    const qint64 op = kayit.value(L("OP_TYPE")).toLongLong();
    return op == 61 || op == 62;
}

// Also resets the character count, replacing one entered before: a count of 12 becomes 8 on
// choosing 61, which keeps it within that kind's limit.
void BelgeNoPageState::turSec(qint64 trCode)
{
    kayit.insert(L("OP_TYPE"), trCode);
    kayit.insert(L("NUMBER_OF_CHAR"), qint64(trCode == 61 || trCode == 62 ? 8 : 10));
}

void BelgeNoPageState::seriDegisti(const QString &metin)
{
    kayit.insert(L("DOC_SERI"), metin);
}

void BelgeNoPageState::siraDegisti(qint64 sira)
{
    kayit.insert(L("DOC_NUMBER"), sira);
}

QCoro::Task<void> BelgeNoPageState::haneDegisti(qint64 hane)
{
    const qint64 sinir = cekSenet() ? 8 : 15;
    if (hane < 1 || hane > sinir) {
        // Stored before the alert is awaited, so the caller finds the corrected value afterwards.
        // Too small a number also becomes the upper limit: 0 gives 15, or 8 for 61 and 62.
        kayit.insert(L("NUMBER_OF_CHAR"), sinir);
        co_await m_dialogs->showAlert(nullptr, Static::getLangData(L("Uyarı")), uzunlukHatasi(sinir), false);
        co_return;
    }
    kayit.insert(L("NUMBER_OF_CHAR"), hane);
}

void BelgeNoPageState::onIzlemeYenile()
{
    onIzleme = BllBelgeNumarasi::onIzlemeOlustur(kayit, kayit.value(L("DOC_TYPE")).toLongLong());
}

QCoro::Task<bool> BelgeNoPageState::kaydet()
{
    // Fields may have changed since the last preview, so it is rebuilt, and the length of that
    // text is what gets checked. For OP_TYPE 61 a preview of 9 characters is refused and nothing
    // is stored.
    onIzlemeYenile();
    const qsizetype uzunluk = onIzleme.size();
    const qsizetype sinir = cekSenet() ? 8 : 15;
    if (uzunluk < 1 || uzunluk > sinir) {
        co_await m_dialogs->showAlert(nullptr, Static::getLangData(L("Uyarı")), uzunlukHatasi(sinir), false);
        co_return false;
    }
    m_dialogs->showLoading(nullptr);
    bool tamam = true;
    try {
        m_numara.insertOrUpdate(kayit, kayit.value(L("PK_ID")).isNull());
    } catch (...) {
        tamam = false;
    }
    // Placed after the try block so the loading indicator closes on success and on an exception
    // alike.
    m_dialogs->closeLoading();
    if (tamam)
        KwDialogs::snackBar(
            Static::getLangData(L("Bilgi")), Static::getLangData(QStringLiteral("İşlem Başarılı")), 1500);
    else
        KwDialogs::snackBar(Static::getLangData(L("Uyarı")),
            Static::getLangData(QStringLiteral("Bir hata oluştu lütfen tekrar deneyiniz")), 1500);
    co_return tamam;
}

// Only PK_ID is used to pick the row; an exception turns into the error message and false.
QCoro::Task<bool> BelgeNoPageState::sil(QVariantMap seri)
{
    m_dialogs->showLoading(nullptr);
    bool tamam = true;
    try {
        m_numara.delete_({ { L("PK_ID"), seri.value(L("PK_ID")) } });
    } catch (...) {
        tamam = false;
    }
    m_dialogs->closeLoading();
    if (tamam)
        KwDialogs::snackBar(
            Static::getLangData(L("Bilgi")), Static::getLangData(QStringLiteral("İşlem Başarılı")), 1500);
    else
        KwDialogs::snackBar(Static::getLangData(L("Uyarı")),
            Static::getLangData(QStringLiteral("Bir hata oluştu lütfen tekrar deneyiniz")), 1500);
    co_return tamam;
}
