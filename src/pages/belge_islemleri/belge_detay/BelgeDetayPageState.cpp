/*
 * Keeps the state behind a local document's detail and carries out its actions: stepping, editing,
 * deleting, renumbering and printing. Work turns on m_baslik, the shown header row: stepping or
 * refreshing replaces it first, then the lines are read by its PK_ID, and degisti tells the page
 * to redraw. The constructor reads nothing from the database, so ac() has to run before there are
 * lines to show. Actions that suspend hold a QPointer to this object and test it before touching
 * members again, because the page can close during a dialog or a query.
 */
#include "BelgeDetayPageState.h"

#include "BllBelgeNumarasi.h"
#include "BllCariKart.h"
#include "KavJson.h"
#include "KwDialogs.h"
#include "M_CLCARD.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QColor>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

// Accepts numbers alone; null, missing or other values give the caller's default. Callers use -1
// for keys, which stands for no document here, and 0 for flags and codes. The cast cuts decimals
// off, so 12.9 becomes 12.
qint64 tamsayi(const QVariant &v, qint64 varsayilan)
{
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : varsayilan;
}

double sayi(const QVariant &v)
{
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}

// Missing and null settings fall back to varsayilan. Text is compared before toBool() because
// QVariant counts nearly any non-empty text as true, "no" included. The comparison is exact, so
// "TRUE" is off even when the default is true.
bool ayarAcik(const char *ad, bool varsayilan)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    if (!v.isValid() || v.isNull())
        return varsayilan;
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("true") || v.toString() == QLatin1String("1");
    return v.toBool();
}

// Clears the busy flag when the edit ends, also when the frame is dropped with its page.
struct MesgulBayragi
{
    // Raises a flag shared with the code outside this class. The destructor sets false instead of
    // restoring an earlier value, so create one just when the flag is down, as fisKalemDuzenle
    // checks first.
    MesgulBayragi() { otomatikGonderimDevamEdiyor() = true; }
    ~MesgulBayragi() { otomatikGonderimDevamEdiyor() = false; }
    // A copy's destructor would lower the flag while the first object still needs it up.
    MesgulBayragi(const MesgulBayragi &) = delete;
    MesgulBayragi &operator=(const MesgulBayragi &) = delete;
};

const QColor kirmizi(0xF4, 0x43, 0x36);

} // namespace

BelgeDetayPageState::BelgeDetayPageState(int mod, std::optional<QVariantMap> satir, QObject *parent)
    : QObject(parent)
    , m_mod(mod)
{
    // Without a row, PK_ID -1 marks "no document", which belgeDetayGetir and belgeYazdir test for.
    // In mode 1 the first load replaces this placeholder if a retail slip exists.
    m_baslik = satir.value_or(QVariantMap { { QStringLiteral("PK_ID"), -1 }, { QStringLiteral("FICHENO"), QString() },
        { QStringLiteral("ISLEM_TUR_ADI"), QStringLiteral("Perakende") } });
    numara = m_baslik.value(QStringLiteral("FICHENO")).toString();
    // The default captures this, so a copy of the function must not be called after this object is
    // gone.
    yazici = [this](qint64 id, YazdirSecenekleri s) { m_yazici.yazdir(id, std::move(s)); };
}

// Answers from the row in memory. A push made since that row was loaded does not show here, which
// is why fisNumarasiDuzenle reads the stored row again before writing.
bool BelgeDetayPageState::gonderilmis() const
{
    return tamsayi(m_baslik.value(QStringLiteral("IS_SYNC")), 0) == 1;
}

QCoro::Task<void> BelgeDetayPageState::ac()
{
    belgeBaslikBilgileriGetir();
    co_await belgeDetayGetir();
}

// In mode 1 the header moves first and the lines follow it; without fisID that lands on one end of
// the list, the newest slip unless op is ">". In mode 0 both arguments go unused and the current
// document's lines are read again.
QCoro::Task<void> BelgeDetayPageState::belgeDetayGetir(std::optional<qint64> fisID, QString op)
{
    QPointer<BelgeDetayPageState> ben(this);
    if (m_mod == 1) {
        co_await belgeIDGetir(fisID, op);
        if (!ben)
            co_return;
    }
    // Read after the step above, so the lines belong to the new header. When there was no further
    // slip, m_baslik is unchanged and the same document loads again.
    const qint64 id = tamsayi(m_baslik.value(QStringLiteral("PK_ID")), -1);
    if (id < 0) {
        // No document: -1 would read the pending lines of every customer.
        m_detaylar = LINE_DETAILS();
        Q_EMIT degisti();
        co_return;
    }
    // Filled as a local so that nothing in this object is written before the ben check. After a
    // failed read it stays empty, and the page shows no lines instead of those of the document
    // before.
    LINE_DETAILS d;
    try {
        const QString kosul = QStringLiteral("ORDFICHEREF = ?");
        const QVariantList degerler { id };
        d = co_await m_detay.detayListele(kosul, degerler, m_mod == 1 ? 7 : 8);
    } catch (const std::exception &e) {
        qWarning() << "Belge satırları okunamadı:" << e.what();
    }
    if (!ben)
        co_return;
    m_detaylar = d;
    Q_EMIT degisti();
}

// Finds the neighbour of fisID and makes it the shown document. With slips 9, 12 and 15 and fisID
// 12, ">" picks 15 and any other op, also an empty one, picks 9. When no row matches or the query
// fails, m_baslik and numara stay as they were.
QCoro::Task<QVariantMap> BelgeDetayPageState::belgeIDGetir(std::optional<qint64> fisID, QString op)
{
    QString sql = QStringLiteral("SELECT * FROM VW_ORDER_FICHE WHERE TRCODE IN (7,2)");
    QVariantList degerler;
    // Only these two operators ever reach the text.
    const bool geri = op != QLatin1String(">");
    if (fisID) {
        sql += geri ? QStringLiteral(" AND PK_ID < ?") : QStringLiteral(" AND PK_ID > ?");
        degerler << *fisID;
    }
    // The sort has to run away from fisID: together with LIMIT 1 it yields the nearest slip. With
    // the direction swapped, a step would jump to the far end of the list.
    sql += geri ? QStringLiteral(" ORDER BY PK_ID DESC") : QStringLiteral(" ORDER BY PK_ID");
    sql += QStringLiteral(" LIMIT 1");
    try {
        const auto satirlar = m_view.execRawQuerySelect(sql, degerler);
        if (satirlar && !satirlar->isEmpty()) {
            m_baslik = satirlar->first();
            numara = m_baslik.value(QStringLiteral("FICHENO")).toString();
            // the explanation rows follow the shown document, the newest one at opening too
            belgeBaslikBilgileriGetir();
        }
    } catch (const std::exception &e) {
        qWarning() << "Perakende belge okunamadı:" << e.what();
    }
    QVariantMap gosterilen = m_baslik; // co_return would move the member away
    co_return gosterilen;
}

// Reads the stored header by the PK_ID of m_baslik, so it has to run again each time that row
// changes. degisti goes out after a failed read too.
void BelgeDetayPageState::belgeBaslikBilgileriGetir()
{
    try {
        const auto satirlar = m_siparisBaslik.getAll(
            { { QStringLiteral("PK_ID"), tamsayi(m_baslik.value(QStringLiteral("PK_ID")), -1) } });
        if (!satirlar.isEmpty())
            m_kayitli = satirlar.first();
    } catch (const std::exception &e) {
        qWarning() << "Belge başlığı okunamadı:" << e.what();
    }
    Q_EMIT degisti();
}

QCoro::Task<void> BelgeDetayPageState::oncekiSonrakiBelge(QString op)
{
    co_await belgeDetayGetir(tamsayi(m_baslik.value(QStringLiteral("PK_ID")), -1), op);
}

// A customer that is not found and a failed read both give an empty map. Callers test isEmpty()
// and stop, so neither entry nor printing starts without a customer.
QVariantMap BelgeDetayPageState::cariGetir() const
{
    try {
        return BllCariKart()
            .getAll({ { QStringLiteral("LOGICALREF"), m_baslik.value(QStringLiteral("CLIENTREF")) } })
            .value(0);
    } catch (const std::exception &e) {
        qWarning() << "Cari okunamadı:" << e.what();
    }
    return {};
}

// For mType 1, code 2 gives direction 2, any other code gives 1, and it is never a return. The
// other types go by the slip code: 6 becomes {2, true}, 3 becomes {1, true}, while 7 and 8 both
// fall to the default {1, false}.
QPair<int, bool> BelgeDetayPageState::duzenlemeIslemi(qint64 mType, qint64 trCode)
{
    if (mType == 1)
        return { trCode == 2 ? 2 : 1, false };
    switch (trCode) {
    case 1:
        return { 2, false };
    case 6:
        return { 2, true };
    case 3:
        return { 1, true };
    default:
        return { 1, false };
    }
}

QVariantMap BelgeDetayPageState::duzenlemeArgumanlari(const QVariantMap &cari) const
{
    const auto [islem, iade] = duzenlemeIslemi(
        tamsayi(m_baslik.value(QStringLiteral("M_TYPE")), 1), tamsayi(m_baslik.value(QStringLiteral("TRCODE")), 0));
    return { { QStringLiteral("cariKarti"), cari },
        { QStringLiteral("belgeTipi"), m_baslik.value(QStringLiteral("M_TYPE")) },
        { QStringLiteral("islemYonu"), islem }, { QStringLiteral("iade"), iade },
        { QStringLiteral("fisID"), m_baslik.value(QStringLiteral("PK_ID")) } };
}

// Fetches the view row again after an edit, since entry may have changed what the header shows. An
// empty result or an error keeps the old row, so PK_ID remains usable for the reads that follow.
void BelgeDetayPageState::basligiYenile()
{
    try {
        const auto satirlar = m_view.getAll({ { QStringLiteral("PK_ID"), m_baslik.value(QStringLiteral("PK_ID")) } });
        if (!satirlar.isEmpty())
            m_baslik = satirlar.first();
    } catch (const std::exception &e) {
        qWarning() << "Belge başlığı yenilenemedi:" << e.what();
    }
    belgeBaslikBilgileriGetir();
}

// Opens document entry on the shown document and reloads when it closes. A sent document, a
// missing customer or a running synchronisation each end it before entry opens.
QCoro::Task<void> BelgeDetayPageState::fisKalemDuzenle(QWidget *context)
{
    QPointer<QWidget> baglam(context);
    QPointer<BelgeDetayPageState> ben(this);
    if (gonderilmis()) {
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("senkronize_edilmis_belge_duzenlenemez")), 3000);
        co_return;
    }
    const QVariantMap cari = cariGetir();
    if (cari.isEmpty())
        co_return;
    // Nothing suspends between a negative answer here and the raising of the flag below. Put no
    // co_await in between, or a push could start in the gap.
    if (otomatikGonderimDevamEdiyor()) {
        KwDialogs d;
        co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Belgeler senkorize edilmektedir. Lütfen bekleyiniz.")), false);
        co_return;
    }
    {
        // The block holds the flag exactly as long as entry is open; the reload below runs with it
        // lowered.
        MesgulBayragi bayrak;
        co_await SayfaKayitlari::ac(baglam, QStringLiteral("FaturaFisIslemleriPage"), duzenlemeArgumanlari(cari));
    }
    if (!ben)
        co_return;
    // The header goes first, because belgeDetayGetir takes its PK_ID from m_baslik.
    basligiYenile();
    co_await belgeDetayGetir();
}

// Deletes the document with its lines once the user agrees. An exception from the delete leaves
// through the coroutine, so neither the success message nor kapat follows it. The message needs no
// member and appears even if the page has closed; kapat needs the object and is checked.
QCoro::Task<void> BelgeDetayPageState::belgeSil(QWidget *context)
{
    QPointer<QWidget> baglam(context);
    QPointer<BelgeDetayPageState> ben(this);
    KwDialogs d;
    const bool evet = co_await d.silmeSor(baglam, Static::getLangData(QStringLiteral("uyari")),
        Static::getLangData(QStringLiteral("kayit_silinecek")));
    if (!ben || !evet)
        co_return;
    co_await m_siparisBaslik.siparisVeDetaylariSil(tamsayi(m_baslik.value(QStringLiteral("PK_ID")), -1));
    KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
        Static::getLangData(QStringLiteral("islem_basariyla_tamamlandi")), 1000);
    if (ben)
        Q_EMIT kapat();
}

// Only fills the number field; nothing is stored in the document until fisNumarasiDuzenle runs. An
// empty answer or "~" leaves the present number in place.
QCoro::Task<void> BelgeDetayPageState::fisNumarasiGetir()
{
    QPointer<BelgeDetayPageState> ben(this);
    const qint64 mType = tamsayi(m_baslik.value(QStringLiteral("M_TYPE")), 0);
    const qint64 trCode = tamsayi(m_baslik.value(QStringLiteral("TRCODE")), 0);
    BllBelgeNumarasi numaralar;
    const QString yeni = co_await numaralar.belgeNumarasiGetir(
        mType, trCode, tamsayi(m_baslik.value(QStringLiteral("ACCEPTEINV")), -1));
    // Uses frame locals alone and stands before the ben check, so it also runs when the page has
    // closed or no number came back.
    if (ayarAcik("OTOMATIK_FIS_NO_GETIR_YEREL", false))
        numaralar.setLocalBelgeNumarasiIT(mType, trCode);
    if (!ben || yeni.isEmpty() || yeni == QLatin1String("~"))
        co_return;
    numara = yeni;
    Q_EMIT degisti();
}

QCoro::Task<void> BelgeDetayPageState::fisNumarasiDuzenle(QWidget *context)
{
    QPointer<QWidget> baglam(context);
    QPointer<BelgeDetayPageState> ben(this);
    // Taken before the question is shown, so typing in the field meanwhile does not change what
    // gets saved.
    const QString yeni = numara.trimmed();
    if (yeni.isEmpty())
        co_return; // an empty number would be queued and refused by the ERP
    KwDialogs d;
    const bool evet = co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("uyari")),
        Static::getLangData(QStringLiteral("belge_duzenlenecektir_devam_etmek_istiyor_musunuz")), true);
    if (!ben || !evet)
        co_return;
    // Read after the answer, as the whole row is written back with just two columns changed; an
    // older copy would undo changes made in the meantime.
    const QList<QVariantMap> kayitlar
        = m_siparisBaslik.getAll({ { QStringLiteral("PK_ID"), m_baslik.value(QStringLiteral("PK_ID")) } });
    if (kayitlar.isEmpty()) {
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
            Static::getLangData(QStringLiteral("Güncellenecek kayıt bulunamadı")), 4000, kirmizi);
        co_return;
    }
    if (tamsayi(kayitlar.first().value(QStringLiteral("IS_SYNC")), 0) == 1) {
        // sent since the page opened: a new number now would send it twice
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
            Static::getLangData(QStringLiteral("Veri sunucuya gönderildiği için güncelleme işlemi yapamazsınız.")),
            4000, kirmizi);
        co_return;
    }
    QVariantMap kayit = kayitlar.first();
    kayit.insert(QStringLiteral("IS_SYNC"), 0);
    kayit.insert(QStringLiteral("FICHENO"), yeni);
    m_siparisBaslik.insertOrUpdate(kayit);
    // The shown row takes the same two values, so gonderilmis() and a print agree with the stored
    // row without a reload.
    m_baslik.insert(QStringLiteral("IS_SYNC"), 0);
    m_baslik.insert(QStringLiteral("FICHENO"), yeni);
    KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
        Static::getLangData(QStringLiteral("belge_basariyla_guncellendi")), 3000);
    Q_EMIT degisti();
}

// Takes the document's own effect back out of the current balance. With debit 500, credit 200 and
// net 100, an invoice with code 8 gives 300 - 100 = 200, and code 1 gives 300 + 100 = 400. For
// mType 1 the result stays 300.
double BelgeDetayPageState::eskiBakiye(double debit, double credit, double netTotal, qint64 mType, qint64 trCode)
{
    const double bakiye = debit - credit;
    if (mType != 2)
        return bakiye; // only invoices moved the local balance when saved
    if (trCode == 1 || trCode == 3)
        return bakiye + netTotal;
    if (trCode == 7 || trCode == 8)
        return bakiye - netTotal;
    return bakiye;
}

// Mode 1 hands over the header fields, lines and customer themselves, with -1 as id; mode 0 passes
// the document's PK_ID and the earlier balance.
void BelgeDetayPageState::belgeYazdir()
{
    const QVariantMap cari = cariGetir();
    if (cari.isEmpty())
        return;
    YazdirSecenekleri s;
    if (m_mod == 1) {
        if (tamsayi(m_baslik.value(QStringLiteral("PK_ID")), -1) < 0)
            return; // no retail document to print
        s.perakende = true;
        s.fis = QVariantMap { { QStringLiteral("FICHENO"), m_baslik.value(QStringLiteral("FICHENO"), QString()) },
            { QStringLiteral("DOCODE"), m_baslik.value(QStringLiteral("DOCODE"), QString()) } };
        // Built from the lines already in memory, so the print shows what the page shows.
        QList<QVariantMap> satirlar;
        for (const M_ORDER_LINE &l : m_detaylar.DETAYLAR)
            satirlar << l.toJson();
        s.fisDetaylari = satirlar;
        s.onTanimliCari = M_CLCARD::fromJson(cari);
        yazici(-1, s);
        return;
    }
    s.belgeTur = 1;
    s.islemTuru = int(tamsayi(m_baslik.value(QStringLiteral("M_TYPE")), 1));
    // Uses the islemTuru set just above: a missing M_TYPE counts as 1 there, which makes the
    // earlier balance plain debit minus credit.
    s.eskiBakiye = eskiBakiye(sayi(cari.value(QStringLiteral("DEBIT"))), sayi(cari.value(QStringLiteral("CREDIT"))),
        sayi(m_baslik.value(QStringLiteral("NETTOTAL"))), s.islemTuru,
        tamsayi(m_baslik.value(QStringLiteral("TRCODE")), 0));
    yazici(tamsayi(m_baslik.value(QStringLiteral("PK_ID")), -1), s);
}
