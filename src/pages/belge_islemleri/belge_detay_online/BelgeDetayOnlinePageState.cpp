/*
 * Loads the lines of one ERP document, merges customer and invoice data into its header row, and
 * turns both into cell texts, totals, print data and service calls. initState starts the load;
 * when the lines arrive they are filtered into m_satirlar, m_satir is completed, and degisti tells
 * the page to draw again. The text methods then only read those two members. Coroutines that need
 * this object after a wait hold a QPointer to it and stop when it is gone. Approval and delivery
 * end with kapat on success and with a message otherwise.
 */
#include "BelgeDetayOnlinePageState.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <memory>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A value the service may send as a number or as its text; 0 when it is neither.
double sayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

// A number loses its fraction, while a text must be a whole integer: "4" gives 4, "4.0" and an
// empty text give nothing. Callers compare the optional directly, so an unreadable value equals no
// code and differs from every one.
std::optional<qint64> tamsayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return qint64(v.toDouble());
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// Only null gives way to the second value; an empty text counts as present and is kept.
QVariant yoksa(const QVariant &v, const QVariant &diger)
{
    return v.isNull() ? diger : v;
}

double ikiHane(const QVariant &v)
{
    return Ortak::inputFormatMoney(v, QStringLiteral("##0.##"));
}

// The delivery record goes through one client for the process: the call may outlive the page.
KavHttp &teslimIstemcisi()
{
    // Built on first use and kept until the process ends, so a request still running has its
    // client even after the page's state is destroyed.
    static KavHttp http;
    return http;
}

// Not awaited by the page: the printer lives in this frame until it is done.
QCoro::Task<void> yazdirBaslat(YazdirSecenekleri y)
{
    // The printer and y, which is taken by value, both live in the coroutine frame, so yazdir()
    // can return and drop its locals before the print ends.
    const auto yazici = std::make_unique<BllYazici>();
    co_await yazici->yazdir(-1, y);
}

} // namespace

BelgeDetayOnlinePageState::BelgeDetayOnlinePageState(
    int tur, QVariantMap satir, bool onayModu, bool teslimModu, QObject *parent)
    : QObject(parent)
    , m_tur(tur)
    , m_satir(std::move(satir))
    , m_onayModu(onayModu)
    , m_teslimModu(teslimModu)
{
    // A missing level in the nested rights gives an empty map and in the end no value, which is
    // not 1, so prices stay hidden unless the right is plainly granted.
    const QVariant f = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("BELGE_YETKI"))
                           .toMap()
                           .value(L("BELGE_FIYAT_GOR"));
    m_fiyatGor = tamsayi(f) == 1;
}

// The line load runs up to its first wait and goes on by itself, as a QCoro task does not need its
// returned handle. Only transfers need the warehouse names.
void BelgeDetayOnlinePageState::initState()
{
    fisDetaylariGetir();
    if (m_tur == 4)
        depolariGetir();
}

void BelgeDetayOnlinePageState::satirlariAyarla(QList<QVariantMap> satirlar)
{
    // A slip opened under another type is still handled as a transfer when its TRCODE is 25.
    const bool transfer = m_tur == 4 || tamsayi(m_satir.value(L("TRCODE"))) == 25;
    m_satirlar.clear();
    for (const QVariantMap &s : std::as_const(satirlar)) {
        if (tamsayi(s.value(L("LINETYPE"))) == 2)
            continue;
        // Of a transfer's lines only those with IOCODE 3 stay; one whose IOCODE is absent or
        // unreadable is dropped too.
        if (transfer && tamsayi(s.value(L("IOCODE"))) != 3)
            continue;
        m_satirlar << s;
    }
}

QCoro::Task<void> BelgeDetayOnlinePageState::fisDetaylariGetir()
{
    QPointer<BelgeDetayOnlinePageState> ben(this);
    // Without a readable LOGICALREF the request is still made, with -1 as the reference.
    const qint64 ref = tamsayi(m_satir.value(L("LOGICALREF"))).value_or(-1);
    QList<QVariantMap> satirlar;
    bool geldi = true;
    try {
        satirlar = co_await m_back.erpStokFisHareketGetir(ref, m_tur == 1);
    } catch (const std::exception &e) {
        qWarning() << "ERP belge satırları alınamadı:" << e.what();
        geldi = false;
    }
    // After a failed call the old lines stay and degisti is not sent; the failure shows only in
    // the log.
    if (!ben || !geldi)
        co_return;
    // Header data is merged before the signal, so the page draws lines, customer and invoice
    // number in one pass.
    satirlariAyarla(satirlar);
    cariBilgileriGetir();
    faturaBilgileriGetir();
    Q_EMIT degisti();
}

void BelgeDetayOnlinePageState::cariBilgileriGetir()
{
    const QVariant ref = m_satir.value(L("CLIENTREF"));
    if (!tamsayi(ref))
        return;
    const QVariantMap cari = m_cari.getAll({ { L("LOGICALREF"), *tamsayi(ref) } }).value(0);
    if (cari.isEmpty())
        return;
    // These keys are replaced even when the customer card has no value for them. The earlier
    // returns leave the header row as it was.
    for (const char *ad : { "TAXOFFICE", "TAXNR", "TCKNO", "ADDR1", "ADDR2", "CITY", "TOWN", "EMAILADDR" })
        m_satir.insert(QString::fromLatin1(ad), cari.value(QString::fromLatin1(ad)));
}

// Changes FICHENO in m_satir itself, so the subtitle and the print both follow. Running it again
// gives the same number, because INVNO is left alone.
void BelgeDetayOnlinePageState::faturaBilgileriGetir()
{
    // an invoiced dispatch note shows and prints the invoice's number
    if (tamsayi(m_satir.value(L("INVOICEREF"))).value_or(0) > 0)
        m_satir.insert(L("FICHENO"), metin(m_satir.value(L("INVNO"))));
}

void BelgeDetayOnlinePageState::depolariGetir()
{
    m_depolar = m_back.depoListesi();
    Q_EMIT degisti();
}

QString BelgeDetayOnlinePageState::depoAdiGetir(const QVariant &nr) const
{
    const auto n = tamsayi(nr);
    // Two empty optionals compare equal, so without this check a missing number would match a
    // warehouse whose own NR is unreadable.
    if (!n)
        return QString();
    for (const QVariantMap &d : m_depolar)
        if (tamsayi(d.value(L("NR"))) == n)
            return metin(d.value(L("NAME")));
    return QString();
}

// Takes the first name that is not empty, CARIUNVAN before CLCARD_DEFINITION, and dashes when both
// are empty.
QString BelgeDetayOnlinePageState::baslikMetni() const
{
    if (m_tur == 4)
        return Static::getLangData(L("Fiş No"));
    for (const char *ad : { "CARIUNVAN", "CLCARD_DEFINITION" }) {
        const QString m = metin(m_satir.value(QString::fromLatin1(ad)));
        if (!m.isEmpty())
            return m;
    }
    return L("- - -");
}

// A date that neither format can read leaves its part blank, and the document number is still
// shown.
QString BelgeDetayOnlinePageState::altBaslikMetni() const
{
    QDateTime t = QDateTime::fromString(metin(m_satir.value(L("DATE_"))), Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(metin(m_satir.value(L("DATE_"))), Qt::ISODate);
    return (t.isValid() ? Ortak::formatDatetime(t) : QString()) + L("  |  ") + metin(m_satir.value(L("FICHENO")));
}

BelgeDetayOnlinePageState::Hucreler BelgeDetayOnlinePageState::hucreler(const QVariantMap &s) const
{
    Hucreler h;
    h.kod = metin(s.value(L("CODE")));
    h.ad = metin(yoksa(s.value(L("IS_DEFINITION")), s.value(L("LINEEXP"))));
    const QString birim = metin(yoksa(s.value(L("BIRIM_ADI")), s.value(L("UNIT_NAME"))));
    const double miktar = sayi(s.value(L("AMOUNT")));
    const double sevk = sayi(s.value(L("SHIPPEDAMOUNT")));
    h.miktar = Ortak::formatMoney(miktar) + L("  ") + birim;
    h.sevkedilen = Ortak::formatMoney(sevk) + L("  ") + birim;
    // 10 ordered and 4 shipped leave 6; shipping 12 of 10 gives -2, as nothing stops at zero.
    h.kalan = Ortak::formatMoney(miktar - sevk) + L("  ") + birim;
    const QVariant fiyat = yoksa(s.value(L("KDV_HARIC_PRICE")), s.value(L("PRICE")));
    const double birimFiyat = ikiHane(fiyat);
    const double brut = ikiHane(miktar * sayi(fiyat));
    const double net = ikiHane(s.value(L("LINENET")));
    // The rate is what the net lacks from the gross: 10 pieces at 5 make 50, a net of 45 gives
    // 10%. A gross of zero or less gives 0 and avoids the division.
    const double oran = brut > 0 ? (brut - net) * 100.0 / brut : 0.0;
    // without the right to see prices the line amounts would give the prices away
    h.birimFiyat = Ortak::formatMoney(m_fiyatGor ? birimFiyat : 0.0);
    h.tutar = Ortak::formatMoney(m_fiyatGor ? net : 0.0);
    // The fraction is cut off, not rounded: 12.9 shows as 12%. The rate is shown with or without
    // the price right.
    h.indirim = QString::number(qint64(std::trunc(oran))) + L("%");
    h.stokRef = tamsayi(s.value(L("STOCKREF"))).value_or(-1);
    return h;
}

QList<QPair<QString, QString>> BelgeDetayOnlinePageState::toplamSatirlari() const
{
    if (!m_fiyatGor || m_tur == 4)
        return {};
    // A missing amount counts as 0. The subtotal is derived as net less VAT: 118 with 18 VAT gives
    // 100.
    const auto para = [this](const char *ad) { return sayi(m_satir.value(QString::fromLatin1(ad))); };
    return {
        { Static::getLangData(L("toplam")), Ortak::formatMoney(para("GROSSTOTAL")) },
        { Static::getLangData(L("indirim_toplam")), Ortak::formatMoney(para("TOTALDISCOUNTS")) },
        { Static::getLangData(L("ara_toplam")), Ortak::formatMoney(para("NETTOTAL") - para("TOTALVAT")) },
        { Static::getLangData(L("kdv_toplam")), Ortak::formatMoney(para("TOTALVAT")) },
        { Static::getLangData(L("genel_toplam")), Ortak::formatMoney(para("NETTOTAL")) },
    };
}

// The notes follow the same condition as the totals; otherwise there are three rows, even for
// empty notes.
QStringList BelgeDetayOnlinePageState::aciklamaSatirlari() const
{
    if (!m_fiyatGor || m_tur == 4)
        return {};
    return { Static::getLangData(L("Açıklama 1 : ")) + metin(m_satir.value(L("GENEXP1"))),
        Static::getLangData(L("Açıklama 2 : ")) + metin(m_satir.value(L("GENEXP2"))),
        Static::getLangData(L("Açıklama 3 : ")) + metin(m_satir.value(L("GENEXP3"))) };
}

QCoro::Task<void> BelgeDetayOnlinePageState::siparisGuncelle(QWidget *context)
{
    co_await m_back.siparisGuncelleIslemleri(m_satirlar, m_satir, context);
}

QCoro::Task<void> BelgeDetayOnlinePageState::depoTransferiOnayla()
{
    QPointer<BelgeDetayOnlinePageState> ben(this);
    const int kod = co_await m_back.depoTransferFisiOnayla(tamsayi(m_satir.value(L("LOGICALREF"))).value_or(-1));
    if (!ben)
        co_return;
    // Only code 1 counts as approved and closes the page; any other result leaves it open with the
    // error message.
    if (kod == 1) {
        Q_EMIT kapat();
        co_return;
    }
    KwDialogs::snackBar(
        Static::getLangData(L("Uyarı")), Static::getLangData(L("Bir hata oluştu")), 2000, QColor(0xF4, 0x43, 0x36));
}

QCoro::Task<void> BelgeDetayOnlinePageState::teslimEt(QWidget *context)
{
    QPointer<BelgeDetayOnlinePageState> ben(this);
    // The parent widget can be destroyed while a dialog or the request is awaited, so it is held
    // by a guarded pointer.
    QPointer<QWidget> baglam(context);
    KwDialogs d;
    const QString teslimEdilen = (co_await d.metinSor(baglam, L("Teslim edilen"), QString())).trimmed();
    if (!ben)
        co_return;
    // The answer was trimmed, so blanks alone also end here and nothing is sent.
    if (teslimEdilen.isEmpty()) {
        co_await d.showAlert(baglam, Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Teslim edilen bilgisi boş geçilemez")), false);
        co_return;
    }
    const KavHttp::Form form { { L("logicalref"), metin(m_satir.value(L("LOGICALREF"))) },
        { L("teslimEdilen"), teslimEdilen } };
    HttpPostSecenekleri sec;
    sec.showLoading = true;
    const IslemSonucu s = co_await teslimIstemcisi().httpPost(L("/Belge/IrsaliyeTeslimEt"), form, sec);
    // Closing the page during the request drops only the handling of the answer.
    if (!ben)
        co_return;
    if (s.Sonuc == 1) {
        Q_EMIT kapat();
        co_return;
    }
    co_await d.showAlert(
        baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("İşlem sırasında hata oluştu")), false);
}

void BelgeDetayOnlinePageState::yazdir()
{
    QVariantMap fis = m_satir;
    fis.insert(L("CLCARD_DEFINITION"), yoksa(m_satir.value(L("CARIUNVAN")), m_satir.value(L("CLCARD_DEFINITION"))));
    QList<QVariantMap> satirlar;
    // Lines are taken by reference, so the print keys are also written into m_satirlar; the header
    // above is a copy.
    for (QVariantMap &s : m_satirlar) {
        // Zeroing first makes sure the three keys exist and clears values of an earlier print.
        // Entries of 10 and 5 then give DISCOUNT1 = 10, DISCOUNT2 = 5 and leave DISCOUNT3 at 0.
        for (const char *ad : { "DISCOUNT1", "DISCOUNT2", "DISCOUNT3" })
            s.insert(QString::fromLatin1(ad), 0);
        s.insert(L("STOCK_NAME"), metin(yoksa(s.value(L("IS_DEFINITION")), s.value(L("LINEEXP")))));
        s.insert(L("STOCK_CODE"), metin(s.value(L("CODE"))));
        s.insert(L("UNITLINE_NAME"), metin(s.value(L("UNIT_NAME"))));
        const QVariant json = s.value(L("INDIRIM_SATIRLARI_JSON"));
        // The discount entries may come as a parsed list or as JSON text.
        const QVariantList girdiler
            = json.typeId() == QMetaType::QVariantList ? json.toList() : KavJson::metindenListe(json);
        for (int i = 0; i < girdiler.size(); ++i)
            s.insert(QStringLiteral("DISCOUNT%1").arg(i + 1),
                Ortak::inputFormatMoney(girdiler.at(i).toMap().value(L("INDIRIM_ORANI"))));
        satirlar << s;
    }
    YazdirSecenekleri y;
    y.belgeTur = 1;
    y.islemTuru = m_tur;
    y.fis = fis;
    y.fisDetaylari = satirlar;
    if (yazici)
        yazici(-1, y);
    else
        yazdirBaslat(y);
}
