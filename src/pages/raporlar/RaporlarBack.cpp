/*
 * Fetches report rows from the service and builds the two filter dialogs that fill query maps. A
 * fetcher turns its filter into text fields, awaits the service and either passes the payload to
 * satirlar, which throws RaporCevapHatasi when it is no list, or hands it back raw. metin,
 * gunMetni, tarihSaatMetni and the list helpers fix how values are written in a form, absent ones
 * included. kasaBakiyeListesiGetir also keeps its rows for kasaSecenekleri, so it has to run
 * before the cash filter can offer any cash box.
 */
#include "RaporlarBack.h"

#include "KwKaydedilmemis.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwCell.h"
#include "KwDateTime.h"
#include "KwDiyalog.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSelectBox.h"
#include "KwSinyal.h"
#include "KwTema.h"
#include "Ortak.h"
#include "RaporSayfasiBack.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The text passes through metin first, so an absent value becomes the word "null", not an empty
// text.
QString kucuk(const QVariant &v)
{
    return RaporlarBack::metin(v).toLower();
}

// A filter value that falls back to its default when absent.
QString varsayilanli(const QVariantMap &f, const char *anahtar, const char *varsayilan)
{
    // Only an absent or null value takes the default; a present empty text is sent as it is. With
    // depoNr missing and "0" as its default the result is "0", where plain metin would give
    // "null".
    const QVariant v = f.value(L(anahtar));
    return !v.isValid() || v.isNull() ? L(varsayilan) : RaporlarBack::metin(v);
}

QString sayiMetni(qint64 n)
{
    // QString::number ignores the locale, so 12000 gives "12000" without a thousands separator.
    return QString::number(n);
}

// The label has no parent yet; the layout it is added to provides one.
QLabel *ikonEtiketi(char16_t glif, const QColor &renk)
{
    auto *l = new QLabel;
    l->setPixmap(KwIkon::pixmap(glif, renk, 22));
    return l;
}

QDate gunu(const QVariant &v)
{
    // A QDateTime gives its own calendar day. Other values go through toDate, which yields an
    // invalid QDate for what it cannot read.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

// The head of both filter dialogs: the orange filter icon, "Filter" and the closing check.
void filtreBasligi(KwDiyalog *d, QVBoxLayout *kok)
{
    auto *baslik = new QHBoxLayout;
    baslik->addWidget(ikonEtiketi(KwIkon::filtre, KwTema::turuncu()));
    auto *metin = new QLabel(Static::getLangData(L("Filter")));
    metin->setAlignment(Qt::AlignCenter);
    baslik->addWidget(metin, 1);
    QToolButton *tamam = KwListeCercevesi::ikonButonu(L("filtreTamam"), KwIkon::onay, Static::renkGetir());
    // Accepting only closes the dialog: the fields write into the filter as they change, so
    // nothing is left to collect here.
    QObject::connect(tamam, &QToolButton::clicked, d, &QDialog::accept);
    baslik->addWidget(tamam);
    kok->addLayout(baslik);
}

// A dialog whose fields scroll under its head.
QVBoxLayout *kaydirmaliGovde(KwDiyalog *d, QVBoxLayout *kok)
{
    // Callers add their fields to the returned layout inside the scrolled widget, not to kok. The
    // stretch of 1 gives the scroll area the spare height.
    auto *icerik = new QWidget;
    auto *alanlar = new QVBoxLayout(icerik);
    alanlar->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    d->resize(420, 460);
    return alanlar;
}

// The picked day goes into the filter; cancelling keeps the old one. The button lives in the
// dialog, which the caller's map outlives.
QCoro::Task<void> kasaTarihiSec(QPointer<QToolButton> dugme, QString anahtar, QVariantMap *filtre)
{
    KwDialogs dlg;
    const std::optional<QDate> secilen = co_await dlg.dateTimePicker(dugme);
    // The button can be deleted with its dialog while the picker waits. The filter is then left
    // alone, as it is after a cancel or an invalid day.
    if (!dugme || !secilen || !secilen->isValid())
        co_return;
    // Stored as a QDateTime at midnight, which gunu and gunMetni both read back as the same day.
    filtre->insert(anahtar, QDateTime(*secilen, QTime(0, 0)));
    dugme->setText(Ortak::tarihGoster(secilen->startOfDay()));
}

} // namespace

// Absent or null becomes the word "null" rather than an empty text, so a caller that needs another
// fallback tests first, as varsayilanli does. A fractional number such as 2.5 skips the integer
// branch and comes out of toString as "2.5".
QString RaporlarBack::metin(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return L("null");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        // The size test below runs before the cast, because converting a double outside the range
        // of qint64 is undefined. NaN fails the test too and falls through to toString.
        const double d = v.toDouble();
        // Whole numbers as integers (5.0 reads "5"), within the exact range of a double.
        if (std::abs(d) < 9e15 && d == std::trunc(d))
            return QString::number(qint64(d));
    }
    return v.toString();
}

QString RaporlarBack::gunMetni(const QVariant &v)
{
    QDateTime t;
    if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        t = v.toDate().startOfDay();
    else if (v.typeId() == QMetaType::QString)
        if (const auto k = KavTarih::oku(v.toString()))
            t = k->zaman;
    // Covers an absent value, an unreadable text and types not handled above: a missing filter
    // date means today here, while tarihSaatMetni can send "null".
    if (!t.isValid())
        t = QDateTime::currentDateTime();
    return Ortak::formatDatetime(t, L("yyyy-MM-dd"));
}

// Uses t when it is valid, else yoksa, and the word "null" when neither is.
// getAyrintiliTahsilatOdeme passes wide bounds as yoksa to keep an unset range open.
QString RaporlarBack::tarihSaatMetni(const QDateTime &t, const QDateTime &yoksa)
{
    const QDateTime z = t.isValid() ? t : yoksa;
    return z.isValid() ? KavTarih::servisMetni(z) : L("null");
}

// Writes a JSON array as text. A value that cannot convert to a list makes toList return an empty
// one, so an absent filter key is sent as an empty array.
QString RaporlarBack::liste(const QVariant &v)
{
    return QString::fromUtf8(KavJson::yaz(v.toList()));
}

QString RaporlarBack::liste(const QList<qint64> &l)
{
    QVariantList v;
    for (qint64 n : l)
        v << n;
    // The explicit QVariant selects the other overload, so both share one JSON writer.
    return liste(QVariant(v));
}

// Joins the elements through metin instead of writing JSON, so texts get no quotes: 3 and 5 give
// [3, 5]. stokRaporlariGetir sends its salesman list this way.
QString RaporlarBack::duzListe(const QVariant &v)
{
    QStringList parcalar;
    for (const QVariant &x : v.toList())
        parcalar << metin(x);
    return QLatin1Char('[') + parcalar.join(L(", ")) + QLatin1Char(']');
}

// A successful answer gives an empty text, even when the service sent a message with it; for a
// failed one kwHataNedeni supplies the text.
QString RaporlarBack::hataNedeni(const IslemSonucu &c)
{
    if (c.basarili())
        return {};
    return kwHataNedeni(c);
}

// Returns the payload and the failure text together. A failed answer does not throw here: its
// payload is passed on as it came, and satirlar decides whether rows can be read from it. The
// arguments are taken by value because the coroutine may still run after the caller's expression
// has ended.
QCoro::Task<RaporlarBack::Yuk> RaporlarBack::postYuk(QString yol, KavHttp::Form form)
{
    HttpPostSecenekleri s;
    s.showLoading = true;
    // nothing of this object is touched after the answer: the screen may be gone
    const IslemSonucu c = co_await m_http.httpPost(std::move(yol), std::move(form), s);
    co_return Yuk { c.SonucJSON, hataNedeni(c) };
}

// Drops the failure text, for a caller that accepts a missing payload as a result, as
// satilmayanVeCokSAatilanUrunler does.
QCoro::Task<QVariant> RaporlarBack::post(QString yol, KavHttp::Form form)
{
    co_return (co_await postYuk(std::move(yol), std::move(form))).json;
}

// The GET counterpart of postYuk, with the same pair of payload and failure text.
QCoro::Task<RaporlarBack::Yuk> RaporlarBack::getYuk(QString yol)
{
    const IslemSonucu c = co_await m_http.httpGet(std::move(yol), true);
    co_return Yuk { c.SonucJSON, hataNedeni(c) };
}

// Stands between a payload and its rows: anything but a QVariantList, an absent payload included,
// throws with the path in the text and the service's reason beside it. An empty list passes and
// gives no rows.
QList<QVariantMap> RaporlarBack::satirlar(const QVariant &yuk, const QString &yol, const QString &mesaj)
{
    if (yuk.typeId() != QMetaType::QVariantList)
        throw RaporCevapHatasi(Static::getLangData(L("Liste yüklenemedi.")) + L(" (") + yol + L(")"), mesaj);
    QList<QVariantMap> l;
    // An element that is no map becomes an empty row, so the number of rows matches the payload.
    for (const QVariant &v : yuk.toList())
        l << v.toMap();
    return l;
}

// Returns the payload unchecked, so the caller has to test its shape. When neden is given it must
// stay valid until the task ends; it is set on success too, then to an empty text.
QCoro::Task<QVariant> RaporlarBack::cariHareketRaporlariGetir(QVariantMap f, QString *neden)
{
    // A key missing from f takes the form of its helper: "null" from metin, today from gunMetni,
    // an empty array from liste. The literal fields do not depend on the filter.
    const KavHttp::Form form { { L("aranan"), kucuk(f.value(L("ARANAN"))) },
        { L("specode"), metin(f.value(L("SPECODE1"))) }, { L("specode2"), metin(f.value(L("SPECODE2"))) },
        { L("tarih1"), gunMetni(f.value(L("TARIH1"))) }, { L("tarih2"), gunMetni(f.value(L("TARIH2"))) },
        { L("module_nr"), metin(f.value(L("MODUL"))) }, { L("iptal"), metin(f.value(L("IPTAL"))) },
        { L("aktiflik"), metin(f.value(L("AKTIFLIK"))) }, { L("ulke"), QString() }, { L("sehir"), QString() },
        { L("cari_id"), L("-1") }, { L("satis_personel_id"), metin(f.value(L("SATIS_PERSONELI"))) },
        { L("satis_personel_id_list"), liste(f.value(L("SATIS_PERSONELI_LIST"))) },
        { L("tr_code"), metin(f.value(L("TRCODE"))) }, { L("hareketOzelKodu"), metin(f.value(L("HAREKET_KODU"))) } };
    const Yuk yuk = co_await postYuk(L("/Raporlar/CariHareketRaporlari"), form);
    if (neden)
        *neden = yuk.mesaj;
    co_return yuk.json;
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::cariBorcAlacakRaporlariGetir(QVariantMap f)
{
    KavHttp::Form form { { L("aranan"), kucuk(f.value(L("aranan"))) } };
    // These fields have the same names in the filter and in the form, so one loop copies them; a
    // missing one is sent as "null".
    for (const char *k : { "cariID", "cariTuru", "tur", "sehir", "yetkiKodu", "ozelKod" })
        form.insert(L(k), metin(f.value(L(k))));
    const QString yol = L("/Raporlar/CariBorcAlacakRaporlari");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

// The dates go through metin as the filter holds them, so a missing one is sent as "null" and not
// as today, unlike in cariHareketRaporlariGetir.
QCoro::Task<QList<QVariantMap>> RaporlarBack::ciroRaporlari(QVariantMap f)
{
    const KavHttp::Form form { { L("aranan"), kucuk(f.value(L("aranan"))) },
        { L("tarih1"), metin(f.value(L("tarih1"))) }, { L("tarih2"), metin(f.value(L("tarih2"))) },
        { L("trCodeArray"), liste(f.value(L("trCodeArray"))) } };
    // Kept in a variable because it is both the target of the request and part of the error text
    // when the payload is no list.
    const QString yol = L("/Raporlar/CiroRaporlari");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::malzemeGelirGiderHareketleri(QVariantMap f)
{
    // aranan and lineType have no fallback and go out as "null" when missing, while the fields
    // read with varsayilanli are optional. The search text keeps its case here.
    const KavHttp::Form form { { L("aranan"), metin(f.value(L("aranan"))) },
        { L("trCodeArray"), liste(f.value(L("trCodeArray"))) }, { L("lineType"), metin(f.value(L("lineType"))) },
        { L("depoNr"), varsayilanli(f, "depoNr", "0") }, { L("itemSpecode"), varsayilanli(f, "itemSpecode", "") },
        { L("fisSpecode"), varsayilanli(f, "fisSpecode", "") }, { L("tarih1"), varsayilanli(f, "tarih1", "") },
        { L("tarih2"), varsayilanli(f, "tarih2", "") },
        { L("sadeceSatisElemanlilar"), varsayilanli(f, "sadeceSatisElemanlilar", "0") },
        { L("cancelled"), varsayilanli(f, "cancelled", "0") } };
    const QString yol = L("/Raporlar/MalzemeHareketRaporlari");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

// Fetches first and builds the widget last, so a payload without a list throws before any widget
// exists. The returned widget has no parent, and the caller takes it over.
QCoro::Task<QWidget *> RaporlarBack::kasaHareketleriGetir(QVariantMap f)
{
    const KavHttp::Form form { { L("kasa_id"), metin(f.value(L("KASA"))) }, { L("giris_cikis"), L("-1") },
        { L("aranan"), metin(f.value(L("ARANAN"))) }, { L("tarih1"), gunMetni(f.value(L("TARIH1"))) },
        { L("tarih2"), gunMetni(f.value(L("TARIH2"))) },
        { L("satis_personel_id"), metin(f.value(L("SATIS_PERSONELI"))) } };
    const QString yol = L("/Raporlar/KasaHareketleri");
    const Yuk yuk = co_await postYuk(yol, form);
    // The rows sit under RaporListe inside an object. When the payload is no map, toMap gives an
    // empty one, the lookup an invalid value, and satirlar throws with the service's reason.
    const QList<QVariantMap> rows = satirlar(yuk.json.toMap().value(L("RaporListe")), yol, yuk.mesaj);
    const KwCells sutunlar { std::make_shared<KwCell>(L("Kodu"), L("KS_CODE")),
        std::make_shared<KwCell>(L("Kasa"), L("KS_NAME")), std::make_shared<KwCell>(L("Müşteri"), L("CUSTTITLE")),
        RaporSayfasiBack::tarihSutunu(L("Tarih"), L("DATE_")), std::make_shared<KwCell>(L("Fiş No"), L("FICHENO")),
        std::make_shared<KwCell>(L("Tutar"), L("AMOUNT"), EnmCellType::money),
        std::make_shared<KwCell>(L("Satış Elemanı"), L("SLSMAN_NAME")),
        std::make_shared<KwCell>(L("İşlem"), L("ISLEM")) };
    auto *kutu = new QWidget;
    kutu->setObjectName(L("kasaHareketleri"));
    kutu->setFixedHeight(800);
    auto *k = new QVBoxLayout(kutu);
    k->setContentsMargins(0, 0, 0, 0);
    auto *tablo = new KwAdvancedTable(sutunlar, rows);
    tablo->setObjectName(L("kasaHareketTablosu"));
    k->addWidget(tablo);
    co_return kutu;
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::satilmayanVeCokSAatilanUrunler(QVariantMap f, int tur)
{
    const KavHttp::Form form { { L("tarih1"), metin(f.value(L("tarih1"))) },
        { L("tarih2"), metin(f.value(L("tarih2"))) }, { L("tur"), sayiMetni(tur) } };
    const QString yol = L("/Raporlar/SatilmayanVeCokSatilanUrunler");
    const QVariant yuk = co_await post(yol, form);
    // An absent payload means an empty report here, where satirlar would throw. A payload that is
    // present but no list still throws.
    if (!yuk.isValid() || yuk.isNull())
        co_return QList<QVariantMap>();
    co_return satirlar(yuk, yol);
}

// Works like cariHareketRaporlariGetir: the payload comes back unchecked, and neden, when given,
// receives the failure text.
QCoro::Task<QVariant> RaporlarBack::stokRaporlariGetir(QVariantMap f, QString *neden)
{
    // An absent salesman list is sent as "0", a present one in brackets, such as [3, 5]. The
    // depot, the customer and the single salesman fall back to "0", and STOK_ID to "-1". Fields
    // written here as a literal or an empty text ignore the filter.
    const KavHttp::Form form { { L("aranan"), metin(f.value(L("ARANAN"))) },
        { L("specode"), metin(f.value(L("SPECODE1"))) }, { L("specode2"), metin(f.value(L("SPECODE2"))) },
        { L("specode3"), QString() }, { L("specode4"), QString() }, { L("specode5"), QString() },
        { L("hareketOzelKodu"), metin(f.value(L("HAREKET_KODU"))) }, { L("malzemeGrupKodu"), QString() },
        { L("tarih1"), gunMetni(f.value(L("TARIH1"))) }, { L("tarih2"), gunMetni(f.value(L("TARIH2"))) },
        { L("tr_code"), L("-1") }, { L("iptal"), L("0") }, { L("aktiflik"), L("-1") },
        { L("depoNr"), varsayilanli(f, "DEPO_NR", "0") }, { L("cariId"), varsayilanli(f, "CARI_ID", "0") },
        { L("satis_personel_id"), varsayilanli(f, "SATIS_PERSONELI", "0") },
        { L("satisElemanIdList"),
            f.value(L("SATIS_PERSONELI_LIST")).isNull() ? L("0") : duzListe(f.value(L("SATIS_PERSONELI_LIST"))) },
        { L("stok_id"), varsayilanli(f, "STOK_ID", "-1") } };
    const Yuk yuk = co_await postYuk(L("/Raporlar/DetayliStokHareketleri"), form);
    if (neden)
        *neden = yuk.mesaj;
    co_return yuk.json;
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::getAyrintiliTahsilatOdeme(QString aranan, qint64 satisElemanId,
    QList<qint64> satisElemanIdList, int sign, QDateTime tarih1, QDateTime tarih2)
{
    // An unset date opens the range to these bounds, so with both unset the request spans 2000 to
    // 2100.
    const QDateTime enEski(QDate(2000, 1, 1), QTime(0, 0));
    const QDateTime enYeni(QDate(2100, 1, 1), QTime(0, 0));
    const KavHttp::Form form { { L("satisElemanID"), sayiMetni(satisElemanId) }, { L("cariID"), L("-1") },
        { L("aranan"), aranan }, { L("sign"), sayiMetni(sign) }, { L("tarih1"), tarihSaatMetni(tarih1, enEski) },
        { L("tarih2"), tarihSaatMetni(tarih2, enYeni) }, { L("satisElemanIdList"), liste(satisElemanIdList) } };
    const QString yol = L("/Raporlar/AyrintiliTahsilatRaporu");
    QList<QVariantMap> kalanlar;
    for (const QVariantMap &s : satirlar(co_await postYuk(yol, form), yol)) {
        const QVariant kalan = s.value(L("KALAN"));
        // A remainder that is not given is kept: only a paid-off item leaves the list.
        if (KavJson::sayiMi(kalan) && kalan.toDouble() == 0)
            continue;
        kalanlar << s;
    }
    co_return kalanlar;
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::getAlimSatimRaporlari(qint64 satisElemanId, QList<qint64> idList)
{
    // Both the single id and the id list are sent; nothing here chooses between them.
    const KavHttp::Form form { { L("satisElemanID"), sayiMetni(satisElemanId) },
        { L("satisElemanIdList"), liste(idList) } };
    const QString yol = L("/Raporlar/AlimSatimRaporu");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::karlilikAnalizRaporuGetir(
    QString aranan, QDateTime tarih1, QDateTime tarih2)
{
    // The search text goes out as given, without the lower-casing that
    // cariBorcAlacakRaporlariGetir applies.
    const KavHttp::Form form { { L("aranan"), aranan }, { L("tarih1"), tarihSaatMetni(tarih1) },
        { L("tarih2"), tarihSaatMetni(tarih2) } };
    const QString yol = L("/Raporlar/KarlilikAnalizRaporu");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

// Takes no filter, so a plain GET is enough. The list check still applies, and a payload of
// another shape throws.
QCoro::Task<QList<QVariantMap>> RaporlarBack::getGenelDurumRaporu()
{
    const QString yol = L("/Raporlar/GenelDurumRaporu");
    co_return satirlar(co_await getYuk(yol), yol);
}

// Builds one card per cash box from the rows it stores. The returned column has no parent, and the
// caller takes it over.
QCoro::Task<QWidget *> RaporlarBack::kasaBakiyeListesiGetir()
{
    const QString yol = L("/Tanimlamalar/KasaBakiye");
    // While the answer is pending, and after a failed one, the filter offers no cash box.
    m_kasaBakiyeleri.clear();
    m_kasaBakiyeleri = satirlar(co_await getYuk(yol), yol);
    auto *kolon = new QWidget;
    kolon->setObjectName(L("kasaBakiyeleri"));
    auto *k = new QVBoxLayout(kolon);
    // as_const keeps the loop from detaching the shared member list, which would copy it.
    for (const QVariantMap &s : std::as_const(m_kasaBakiyeleri)) {
        auto *kart = new QFrame;
        kart->setObjectName(L("kasaKarti"));
        kart->setFrameShape(QFrame::StyledPanel);
        auto *ic = new QVBoxLayout(kart);
        auto *baslik = KwListeParcalari::etiket(KavDeger::bos(s.value(L("KSCARD_NAME"))) ? QString() : s.value(L("KSCARD_NAME")).toString());
        baslik->setObjectName(L("kasaAdi"));
        QFont f = baslik->font();
        f.setBold(true);
        baslik->setFont(f);
        ic->addWidget(baslik);
        auto *satir = new QHBoxLayout;
        // An absent balance is formatted as 0. The lambda refers to the row of this pass and is
        // used only within it.
        const auto para = [&s](const char *a) {
            const QVariant v = s.value(L(a));
            return Ortak::formatMoney(!v.isValid() || v.isNull() ? QVariant(0) : v);
        };
        for (const QString &m : { para("Balance_Type1"), Static::getLangData(L(" - İD:")), para("Balance_Type2") }) {
            auto *l = new QLabel(m);
            l->setObjectName(L("bakiyeMetni"));
            satir->addWidget(l);
        }
        satir->addStretch();
        ic->addLayout(satir);
        k->addWidget(kart);
    }
    // Takes up the spare height, so the cards stay together at the top.
    k->addStretch();
    co_return kolon;
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::bankaRaporuGetir(
    QString aranan, int tur, std::optional<QVariantMap> banka, QDateTime tarih1, QDateTime tarih2)
{
    // Without a bank, or with a LOGICALREF that does not read as an integer, the id is -1.
    const qint64 bankaId = banka ? KavDeger::tamsayi(banka->value(L("LOGICALREF")), -1) : -1;
    const KavHttp::Form form { { L("aranan"), aranan }, { L("tarih1"), tarihSaatMetni(tarih1) },
        { L("tarih2"), tarihSaatMetni(tarih2) }, { L("bankaID"), sayiMetni(bankaId) } };
    // Only tur 1 asks for the BankaDurumRaporu path; any other value takes BankaHareketRaporu. The
    // form is the same for both.
    const QString yol = tur == 1 ? L("/Raporlar/BankaDurumRaporu") : L("/Raporlar/BankaHareketRaporu");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::cekSenetHareketleriGetir(
    QString aranan, QDateTime tarih1, QDateTime tarih2, qint64 turId, qint64 durumId)
{
    // The two ids are sent as given. cekSenetRaporfiltre stores -1 in the filter for a choice it
    // cannot read.
    const KavHttp::Form form { { L("aranan"), aranan }, { L("tarih1"), tarihSaatMetni(tarih1) },
        { L("tarih2"), tarihSaatMetni(tarih2) }, { L("tur_id"), sayiMetni(turId) },
        { L("durum_id"), sayiMetni(durumId) } };
    const QString yol = L("/Raporlar/CekSenetHareketleri");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::cekSenetHareketleriGetirParcali(
    QString aranan, QDateTime tarih1, QDateTime tarih2, qint64 turId, qint64 durumId, qint64 cariId)
{
    // Sends the fields of cekSenetHareketleriGetir plus cari_id, to a path of its own.
    const KavHttp::Form form { { L("aranan"), aranan }, { L("tarih1"), tarihSaatMetni(tarih1) },
        { L("tarih2"), tarihSaatMetni(tarih2) }, { L("tur_id"), sayiMetni(turId) },
        { L("durum_id"), sayiMetni(durumId) }, { L("cari_id"), sayiMetni(cariId) } };
    const QString yol = L("/Raporlar/CekSenetHareketleriWithCsPay");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

// Only converts the dates and hands over to the KavTarih overload, so the form is built in one
// place. Awaiting it here lets its exception reach this caller.
QCoro::Task<QList<QVariantMap>> RaporlarBack::getKonumRaporlari(QString aranan, qint64 kullaniciId,
    QList<qint64> satisElemanIdList, qint64 cariId, QList<qint64> konumTurleri, QDateTime tarih1, QDateTime tarih2)
{
    co_return co_await getKonumRaporlari(std::move(aranan), kullaniciId, std::move(satisElemanIdList), cariId,
        std::move(konumTurleri), KavTarih::from(tarih1), KavTarih::from(tarih2));
}

QCoro::Task<QList<QVariantMap>> RaporlarBack::getKonumRaporlari(QString aranan, qint64 kullaniciId,
    QList<qint64> satisElemanIdList, qint64 cariId, QList<qint64> konumTurleri, KavTarih tarih1, KavTarih tarih2)
{
    // Validity is tested first, so an invalid date is sent as the word "null" and is not
    // formatted.
    const auto tarihMetni = [](const KavTarih &t) { return t.gecerli() ? t.servisMetni() : L("null"); };
    const KavHttp::Form form { { L("tarih1"), tarihMetni(tarih1) }, { L("tarih2"), tarihMetni(tarih2) },
        { L("clientID"), sayiMetni(kullaniciId) }, { L("satisElemanIdList"), liste(satisElemanIdList) },
        { L("cariID"), sayiMetni(cariId) }, { L("aranan"), aranan }, { L("konumTurleri"), liste(konumTurleri) } };
    const QString yol = L("/DigerIslemler/KonumRaporlariGetir");
    co_return satirlar(co_await postYuk(yol, form), yol);
}

// Posts an empty form, so unlike getGenelDurumRaporu it uses POST although it has no filter.
QCoro::Task<QList<QVariantMap>> RaporlarBack::getSeriLotHareketRaporlari()
{
    const QString yol = L("/Raporlar/SeriLotHareketRaporu");
    co_return satirlar(co_await postYuk(yol, {}), yol);
}

QVariantList RaporlarBack::kasaSecenekleri() const
{
    // The entry with ID -1 is the prompt to choose a cash box, so the list has one entry even
    // while m_kasaBakiyeleri is empty.
    QVariantList l { QVariantMap { { L("ID"), qint64(-1) }, { L("NAME"), Static::getLangData(L("Kasa Seçiniz")) } } };
    for (const QVariantMap &s : m_kasaBakiyeleri)
        l << QVariantMap { { L("ID"), s.value(L("LOGICALREF")) }, { L("NAME"), s.value(L("NAME")).toString() } };
    return l;
}

QVariantList RaporlarBack::satisPersoneliSecenekleri() const
{
    QVariantList l;
    for (const QVariantMap &k : m_kullanici.personellerDDDynamicList()) {
        const QVariant ref = k.value(L("CLIENT_SLSMAN_REF"));
        // a user who is no ERP salesman has nothing to filter by; an empty value would go out as ""
        if (KavDeger::bos(ref))
            continue;
        // The value is text from metin, so a reference of 12 reads "12" whether it came as an
        // integer or a double. kasaRaporfiltre passes the current filter value to the box in the
        // same form.
        l << QVariantMap { { L("DEGER"), metin(ref) },
            { L("AD"), KavDeger::bos(k.value(L("CLIENT_NAME"))) ? QString() : k.value(L("CLIENT_NAME")).toString() } };
    }
    return l;
}

// Shows the cash filter and ends when the dialog closes. Choices are written into *filtre at once,
// so cancelling the dialog undoes none of them, and the map must outlive the dialog. An iconId
// other than iconFiltre returns without showing anything.
QCoro::Task<void> RaporlarBack::kasaRaporfiltre(QString iconId, QVariantMap *filtre, QWidget *context)
{
    // Both lists live in the coroutine's frame until the wait at the end is over, so the
    // references handed to the dropdowns stay valid while the dialog is open.
    QVariantList kullanicilar = satisPersoneliSecenekleri();
    QVariantList kasalar = kasaSecenekleri();
    if (iconId != L("iconFiltre"))
        co_return;
    // Held in a QPointer because the dialog deletes itself on closing.
    QPointer<KwDiyalog> d = new KwDiyalog(context ? context : KwDialogs::dContext(), true);
    d->cerceveli();
    d->setObjectName(L("kasaFiltresi"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *kok = new QVBoxLayout(d);
    filtreBasligi(d, kok);
    QVBoxLayout *alanlar = kaydirmaliGovde(d, kok);

    const QColor gri(0x75, 0x75, 0x75);
    for (const char *anahtar : { "TARIH1", "TARIH2" }) {
        const QString ad = L(anahtar);
        auto *satir = new QHBoxLayout;
        satir->addWidget(ikonEtiketi(KwIkon::takvim, gri));
        auto *tarih = new QToolButton;
        tarih->setObjectName(ad);
        tarih->setAutoRaise(true);
        tarih->setText(Ortak::tarihGoster(gunu(filtre->value(ad)).startOfDay()));
        // With the button as context, the connection ends when the button is destroyed. The task
        // is not awaited; it runs on by itself until the picker closes.
        QObject::connect(tarih, &QToolButton::clicked, tarih, [tarih, ad, filtre] { kasaTarihiSec(tarih, ad, filtre); });
        satir->addWidget(tarih, 1);
        alanlar->addLayout(satir);
    }
    KwListeCercevesi::ayracEkle(alanlar);

    const char16_t yildiz = KwIkon::glifKodu(L("star"));
    // Adds one row with a dropdown bound to a filter key. It captures locals by reference and is
    // called only before the function first waits.
    const auto secim = [&](const char *anahtar, QVariantList &liste, const char *deger, const char *metinAdi,
                           const char *ipucu) {
        const QString ad = L(anahtar);
        auto *satir = new QHBoxLayout;
        satir->addWidget(ikonEtiketi(yildiz, gri));
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = L(deger);
        a.dataItemText = L(metinAdi);
        a.labelText = Static::getLangData(L(ipucu));
        auto *kutu = new KwDropdownButtonFormField(
            metin(filtre->value(ad)), liste,
            [filtre, ad](const QString &v) {
                // The box reports its choice as text. A whole number is stored as qint64, so "12"
                // becomes 12, which metin turns back into "12" the next time the dialog opens. Any
                // other text is stored unchanged.
                bool ok = false;
                const qint64 n = v.toLongLong(&ok);
                filtre->insert(ad, ok ? QVariant(n) : QVariant(v));
            },
            a);
        kutu->setObjectName(ad);
        satir->addWidget(kutu, 1);
        alanlar->addLayout(satir);
    };
    secim("SATIS_PERSONELI", kullanicilar, "DEGER", "AD", "satis_personeli");
    KwListeCercevesi::ayracEkle(alanlar);
    secim("KASA", kasalar, "ID", "NAME", "kasa");
    alanlar->addStretch(1);

    // open() returns at once; the wait then suspends this function until finished arrives, which
    // happens on accept and on reject alike.
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}

// Follows the flow of kasaRaporfiltre for the keys tarih1, tarih2, durumID and turID. Changes
// reach *filtre as they are made, so here too the map must outlive the dialog and a cancel
// restores nothing.
QCoro::Task<void> RaporlarBack::cekSenetRaporfiltre(QVariantMap *filtre, QWidget *context)
{
    QPointer<KwDiyalog> d = new KwDiyalog(context ? context : KwDialogs::dContext(), true);
    d->cerceveli();
    d->setObjectName(L("cekSenetFiltresi"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *kok = new QVBoxLayout(d);
    filtreBasligi(d, kok);
    QVBoxLayout *alanlar = kaydirmaliGovde(d, kok);

    const char16_t aralik = KwIkon::glifKodu(L("date_range"));
    for (const auto &[anahtar, baslik] :
        { std::pair { "tarih1", "baslangic_tarihi" }, std::pair { "tarih2", "bitis_tarihi" } }) {
        const QString ad = L(anahtar);
        // The handler is built before the field it refers to. This shared QPointer starts empty,
        // receives the field after construction and turns null once the field is destroyed.
        auto alan = std::make_shared<QPointer<KwDateTime>>();
        KwDateTime::Ayarlar a;
        a.value = gunu(filtre->value(ad));
        a.title = new QLabel(Static::getLangData(L(baslik)));
        a.icon = KwIkon::ikon(aralik, Static::renkGetir());
        a.onChanged = [filtre, ad, alan](const QVariant &v) {
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
                filtre->insert(ad, QDateTime(v.toDate(), QTime(0, 0)));
                return;
            }
            // A text that reads as no date leaves the date before it, and the field shows it again.
            const QDate once = gunu(filtre->value(ad));
            // The reset waits for the next pass of the event loop, so that the field can first
            // finish the change it is reporting. With the field as context, the call is dropped if
            // the field dies before then.
            QTimer::singleShot(0, *alan, [alan, once] {
                if (*alan)
                    (*alan)->setValue(once);
            });
        };
        *alan = new KwDateTime(a);
        (*alan)->setObjectName(ad);
        alanlar->addWidget(*alan);
        KwListeCercevesi::ayracEkle(alanlar);
    }

    // Adds a choice box that is rebuilt from the filter after each choice. The widget yer keeps
    // its place in the dialog while the box inside it is replaced.
    const auto secimKutusu = [&](const char *anahtar, const char *baslik, const char *liste) {
        const QString ad = L(anahtar);
        const QString baslikMetni = Static::getLangData(L(baslik));
        const QVariantList secenekler = Static::staticListe().value(L(liste));
        auto *yer = new QWidget;
        auto *yerDuzeni = new QVBoxLayout(yer);
        yerDuzeni->setContentsMargins(0, 0, 0, 0);
        // The box keeps no choice of its own: a choice draws it again over the new value.
        auto kur = std::make_shared<std::function<void()>>();
        *kur = [yer, yerDuzeni, ad, baslikMetni, secenekler, filtre, zayif = std::weak_ptr(kur)] {
            // The box that called goes once its choice is done; until then it is out of sight.
            while (QLayoutItem *i = yerDuzeni->takeAt(0)) {
                // takeAt hands over the layout item, which is deleted below; the widget is a
                // separate object and needs its own disposal.
                if (QWidget *w = i->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete i;
            }
            auto *kutu = new KwSelectBox(baslikMetni, secenekler, filtre->value(ad), L("ID"), L("NAME"),
                [filtre, ad, zayif](const QVariant &v) {
                    // Stored before the redraw, because the new box takes its value from the
                    // filter. A choice that does not read as an integer is stored as -1.
                    filtre->insert(ad, KavDeger::tamsayi(v, -1));
                    // The function holds only a weak reference to itself, since a strong one would
                    // form a cycle that is never freed. The locked pointer keeps it alive while it
                    // runs.
                    if (const auto k = zayif.lock())
                        (*k)();
                });
            kutu->setObjectName(ad);
            yerDuzeni->addWidget(kutu);
        };
        (*kur)();
        // The drawing lives as long as the place it draws in.
        QObject::connect(yer, &QObject::destroyed, [kur]() mutable { kur.reset(); });
        // After this lambda returns, the connection on yer's destroyed signal holds the one
        // lasting strong reference to kur.
        alanlar->addWidget(yer);
    };
    secimKutusu("durumID", "Durum", "CEK_SENET_DURUM_TURLERI");
    KwListeCercevesi::ayracEkle(alanlar);
    secimKutusu("turID", "Tür", "CEK_SENET_TURLERI");
    alanlar->addStretch(1);

    d->open();
    // The caller resumes once the dialog has finished and can then read the chosen values from the
    // filter.
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}
