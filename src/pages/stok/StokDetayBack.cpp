/*
 * Holds the data and actions of a product's detail without drawing anything: unit rows, prices cut
 * down to the user's rights, picture names and ready-made texts. initState() picks the main unit,
 * then loads prices and then pictures, and emits degisti() after each step so that the owner
 * redraws from the getters. The picture actions change things on the service and then reload the
 * names through stokResimGetir() instead of editing the list here. The object can be destroyed
 * while a coroutine waits, so a QPointer is checked before members are used again.
 */
#include "StokDetayBack.h"

#include "BllDovizCins.h"
#include "BllStokFiyat.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>
#include <QImageReader>

namespace {

bool bos(const QVariant &v)
{
    // An absent key gives an invalid variant and a database NULL a null one; both count as empty.
    // An empty string does not, so kodVeyaTire() shows it as it is.
    return !v.isValid() || v.isNull();
}

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

QString kodVeyaTire(const QVariant &v)
{
    return bos(v) ? QStringLiteral("- - -") : v.toString();
}

QString tarihGoster(const QVariant &v)
{
    // A missing or unreadable date shows a dash, not a made-up day.
    const QString t = metin(v);
    // Cutting at 19 characters drops fractions and zone: "2024-03-05T10:20:30.123Z" is read as
    // 10:20:30 with no shift. If no time can be read, the first 10 characters alone give the day
    // at midnight.
    QDateTime d = QDateTime::fromString(t.left(19), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    if (!d.isValid())
        return QStringLiteral("–");
    return Ortak::formatDatetime(d);
}

} // namespace

StokDetayBack::StokDetayBack(QVariantMap urun, QObject *parent)
    : QObject(parent)
    , m_urun(std::move(urun))
{
}

qint64 StokDetayBack::ref() const
{
    bool ok = false;
    // Read as a double so that "12.0" also gives 12, which a direct integer conversion would
    // refuse. Text that is missing or not a number gives -1.
    const double d = m_urun.value(L("LOGICALREF")).toString().toDouble(&ok);
    return ok ? qint64(d) : -1;
}

QVariantList StokDetayBack::birimler() const
{
    return m_urun.value(L("DETAYLAR")).toList();
}

StokDetayBack::FiyatHaklari StokDetayBack::fiyatHaklari()
{
    // A missing level gives an empty map and then 0, so a right that is not stored counts as
    // refused.
    const QVariantMap m = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("MALZEME_YETKI")).toMap();
    return { m.value(L("SATIS_FIYATLARI")).toInt() == 1, m.value(L("SATIN_ALMA_FIYATLARI")).toInt() == 1 };
}

bool StokDetayBack::fiyatGorunur(const QVariantMap &fiyat, FiyatHaklari h)
{
    // 2 is a sales price and 1 a purchase price; a row of another type stays hidden whatever the
    // rights.
    const int tur = fiyat.value(L("PTYPE")).toInt();
    return (h.satis && tur == 2) || (h.alis && tur == 1);
}

bool StokDetayBack::varsayilanResimMi(const QString &ad)
{
    return ad.toLower() == QLatin1String("v.jpg");
}

bool StokDetayBack::resimDosyasiMi(const QString &yol)
{
    // canRead() looks only at the start of the file; read() decodes it, so a file with a picture's
    // header and a body that cannot be decoded is refused.
    QImageReader r(yol);
    return r.canRead() && !r.read().isNull();
}

QCoro::Task<void> StokDetayBack::initState()
{
    // The loads do not depend on each other; each redraws when it is done.
    for (const QVariant &v : birimler())
        if (v.toMap().value(L("MAINUNIT")).toInt() == 1) {
            // The first row marked as main unit wins. With none marked m_anaBirim stays empty:
            // stokToplami() then uses the first row and donusumMetni() gives no text.
            m_anaBirim = v.toMap();
            break;
        }
    Q_EMIT degisti();
    QPointer<StokDetayBack> self(this);
    co_await stokFiyatlariGetir(ref());
    if (self)
        co_await stokResimGetir();
}

QCoro::Task<void> StokDetayBack::stokFiyatlariGetir(qint64 stokId)
{
    // in the order they were stored, whatever index the lookup uses
    const QList<QVariantMap> satirlar
        = m_stokFiyat.getAllWithSpecificQuery(QStringLiteral("CARDREF = ? order by rowid"), { stokId }, false);
    // Collects each unit reference once, with one placeholder per reference: UOMREF 5, 5, NULL and
    // 8 give the values 5 and 8 and the text "LOGICALREF in (?,?)". The two lists must stay
    // equally long.
    QVariantList refler;
    QStringList yerler;
    for (const QVariantMap &s : satirlar) {
        const QVariant r = s.value(L("UOMREF"));
        if (!bos(r) && !refler.contains(r.toLongLong())) {
            refler << r.toLongLong();
            yerler << QStringLiteral("?");
        }
    }
    // Emptied even when no query follows, so that fiyatBasligi() does not find units of an earlier
    // load.
    m_birimSatirlari.clear();
    if (!refler.isEmpty())
        m_birimSatirlari = m_birimDetay.getAllWithSpecificQuery(
            QStringLiteral("LOGICALREF in (") + yerler.join(QLatin1Char(',')) + QLatin1Char(')'), refler, false);
    // The rights are applied at load time, so fiyatlar() holds only visible rows, and changed
    // rights reach it with the next load.
    const FiyatHaklari h = fiyatHaklari();
    m_fiyatlar.clear();
    for (const QVariantMap &s : satirlar)
        if (fiyatGorunur(s, h))
            m_fiyatlar << s;
    Q_EMIT degisti();
    co_return;
}

QCoro::Task<void> StokDetayBack::stokResimGetir()
{
    QPointer<StokDetayBack> self(this);
    m_resim.deleteCacheDir();
    const QStringList adlar = co_await m_resim.stokCariResimleriGetir(ref(), 1);
    if (!self)
        co_return;
    m_resimAdlari = adlar;
    Q_EMIT degisti();
}

QCoro::Task<void> StokDetayBack::resimEkleGuncelle()
{
    QPointer<StokDetayBack> self(this);
    const QString yol = co_await KwDialogs::dosyaSec(m_baglam, dil("resim_sec"),
        dil("resim_dosyalari") + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.gif *.webp)"));
    // With no file chosen the action ends here, with nothing sent and nothing reloaded.
    if (!self || yol.isEmpty())
        co_return;
    // The service serves what it gets as a picture: only a file that decodes as one goes.
    if (!resimDosyasiMi(yol)) {
        KwDialogs dialogs;
        co_await dialogs.showAlert(m_baglam, dil("uyari"), dil("secilen_dosya_resim_degil"), false);
        co_return;
    }
    // A failed upload is logged and the names are reloaded all the same. The reload stands after
    // the try block because C++ does not allow co_await inside a catch handler.
    try {
        co_await m_resim.resimEkleGuncelle(yol, ref(), 1);
    } catch (const KavHata &e) {
        qWarning() << "Resim yüklenemedi:" << e.what();
    }
    if (self)
        co_await stokResimGetir();
}

QCoro::Task<void> StokDetayBack::kameradanEkle()
{
    QPointer<StokDetayBack> self(this);
    QStringList yollar;
    // Calling an empty std::function would throw; without a camera installed there are simply no
    // paths, and only the reload remains.
    if (kameraAc)
        yollar = co_await kameraAc(m_baglam);
    for (const QString &yol : yollar) {
        // Checked on each pass because the upload before it may have outlasted the object. The try
        // block sits inside the loop, so if the second of three pictures fails, the third is still
        // sent.
        if (!self)
            co_return;
        try {
            co_await m_resim.resimEkleGuncelle(yol, ref(), 1);
        } catch (const KavHata &e) {
            qWarning() << "Resim yüklenemedi:" << e.what();
        }
    }
    if (self)
        co_await stokResimGetir();
}

// The name is taken by value: the coroutine keeps its own copy while the question is open, when a
// caller's string may be gone.
QCoro::Task<void> StokDetayBack::resimSil(QString ad)
{
    QPointer<StokDetayBack> self(this);
    KwDialogs dialogs;
    const bool evet = co_await dialogs.silmeSor(m_baglam, dil("uyari"), dil("kayit_silinecek"));
    if (!self || !evet)
        co_return;
    co_await m_resim.resimSil(ad, 1, ref());
    if (self)
        co_await stokResimGetir();
}

QCoro::Task<void> StokDetayBack::varsayilanResimYap(QString ad)
{
    // The picture that is already the default causes no request and no reload.
    if (varsayilanResimMi(ad))
        co_return;
    QPointer<StokDetayBack> self(this);
    KavHttp::Form form;
    form.insert(QStringLiteral("image_type"), QStringLiteral("1"));
    form.insert(QStringLiteral("image_name"), ad);
    form.insert(QStringLiteral("source_ref"), metin(m_urun.value(L("LOGICALREF"))));
    co_await m_http.httpPost(QStringLiteral("/DigerIslemler/VarsayilanResimAyarla"), form);
    if (self)
        co_await stokResimGetir();
}

QString StokDetayBack::kodBasligi() const
{
    // value(0) on an empty list gives an invalid variant, so a product without unit rows shows "-
    // - -" in all three places.
    const QVariantMap ilk = birimler().value(0).toMap();
    const QVariant kdv = ilk.value(L("VAT"));
    QString kdvMetni = QStringLiteral("- - -");
    if (!bos(kdv))
        kdvMetni = Ortak::formatMiktar(kdv);
    return kdvMetni + QStringLiteral("  |  ") + kodVeyaTire(ilk.value(L("SPECODE"))) + QStringLiteral("  |  ")
        + kodVeyaTire(ilk.value(L("STGRPCODE")));
}

QString StokDetayBack::kodEtiketleri() const
{
    // Captions for kodBasligi(), in the same order of VAT, special code and group code; change
    // both together.
    return dil("kdv") + QStringLiteral("  |  ") + dil("ozel_kod") + QStringLiteral("  |  ") + dil("grup_kod");
}

QString StokDetayBack::ozelKodMetni() const
{
    const QVariantMap ilk = birimler().value(0).toMap();
    const QString ok = dil("ozel_kod");
    return ok + QStringLiteral(" 2 : '") + kodVeyaTire(ilk.value(L("SPECODE2"))) + QStringLiteral("'   |   ") + ok
        + QStringLiteral(" 3 : '") + kodVeyaTire(ilk.value(L("SPECODE3"))) + QStringLiteral("'  |  ") + ok
        + QStringLiteral(" 4 : '") + kodVeyaTire(ilk.value(L("SPECODE4"))) + QStringLiteral("'  |  ") + ok
        + QStringLiteral(" 5 : '") + kodVeyaTire(ilk.value(L("SPECODE5"))) + QStringLiteral("'");
}

std::pair<double, double> StokDetayBack::stokToplami() const
{
    // Every unit row holds the same stock converted to its own unit: adding them up
    // counts the stock once per unit. The main unit's figures are the item's.
    const QVariantList l = birimler();
    if (l.isEmpty())
        return { 0, 0 };
    const QVariantMap b = m_anaBirim.value_or(l.first().toMap());
    return { b.value(L("CIKIS")).toDouble(), b.value(L("KALAN")).toDouble() };
}

QString StokDetayBack::donusumMetni(const QVariantMap &birim) const
{
    // A missing factor reads as 0 and gives no text, like a factor of 1. A factor of 12 gives "*
    // ", the formatted 12 and the main unit's name.
    const double f = birim.value(L("ITEMUNIT_CONVFACT2")).toDouble();
    if (!m_anaBirim || f <= 1.0)
        return QString();
    return QStringLiteral("* ") + Ortak::formatMoney(f) + QStringLiteral(" ")
        + metin(m_anaBirim->value(L("UNITLINE_NAME")));
}

QStringList StokDetayBack::barkodlar(const QVariantMap &birim)
{
    const QStringList parcalar = metin(birim.value(L("UNIT_BARCODE"))).split(QLatin1Char(','));
    QStringList l;
    for (const QString &p : parcalar) {
        const QString barkod = p.trimmed();
        // Numbered by what has been kept, so blanks use up no number: "869, ,870" gives "1. (869)"
        // and "2. (870)".
        if (!barkod.isEmpty())
            l << QStringLiteral("%1. (%2)").arg(l.size() + 1).arg(barkod);
    }
    return l;
}

QString StokDetayBack::fiyatBasligi(const QVariantMap &fiyat) const
{
    const QVariantMap doviz = BllDovizCins::dovizBilgiGetirDovizCins(fiyat.value(L("CURRENCY")).toLongLong());
    QString birim;
    // Matches the price's UOMREF against the unit lines read along with the prices, so
    // stokFiyatlariGetir() must have run. Reference 7 without a line ends the text in "/#7".
    for (const QVariantMap &s : m_birimSatirlari)
        if (s.value(L("LOGICALREF")).toLongLong() == fiyat.value(L("UOMREF")).toLongLong()) {
            birim = metin(s.value(L("NAME")));
            break;
        }
    // A unit line not held here shows its reference.
    if (birim.isEmpty() && !bos(fiyat.value(L("UOMREF"))))
        birim = QStringLiteral("#") + fiyat.value(L("UOMREF")).toString();
    return metin(doviz.value(L("DovizSimge"))) + QStringLiteral(" ") + Ortak::formatMoney(fiyat.value(L("PRICE")))
        + QStringLiteral("/") + birim;
}

QString StokDetayBack::fiyatEki(const QVariantMap &fiyat)
{
    // Anything but 2 is labelled a purchase price, which holds because fiyatGorunur() lets only
    // types 1 and 2 into fiyatlar().
    QString t = Static::getLangData(fiyat.value(L("PTYPE")).toInt() == 2 ? QStringLiteral(" (Satış)") : QStringLiteral(" (Alış)"))
        + QStringLiteral(" ")
        + Static::getLangData(
            BllStokFiyat::kdvDahil(fiyat) ? QStringLiteral(" (KDV Dahil)") : QStringLiteral(" (KDV Hariç)"));
    const QString yetki = metin(fiyat.value(L("CYPHCODE")));
    if (!yetki.isEmpty())
        t += QStringLiteral(" (") + yetki + QLatin1Char(')');
    return t;
}

QString StokDetayBack::fiyatTarihleri(const QVariantMap &fiyat, const QString &degisim)
{
    // degisim is the name of the column whose date follows "FDT", not a date itself.
    return tarihGoster(fiyat.value(L("BEGDATE"))) + QStringLiteral(" - ") + tarihGoster(fiyat.value(L("ENDDATE")))
        + QStringLiteral("  FDT : ") + tarihGoster(fiyat.value(degisim));
}

QString StokDetayBack::fiyatKodlari(const QVariantMap &fiyat)
{
    return Static::getLangData(QStringLiteral("CK : ")) + metin(fiyat.value(L("CLIENTCODE")))
        + Static::getLangData(QStringLiteral("  ÖK : ")) + metin(fiyat.value(L("CLSPECODE")))
        + Static::getLangData(QStringLiteral("  ÖDP : ")) + metin(fiyat.value(L("ODEME_PLANI")))
        + Static::getLangData(QStringLiteral(" AÇK : ")) + metin(fiyat.value(L("DEFINITION_")));
}
