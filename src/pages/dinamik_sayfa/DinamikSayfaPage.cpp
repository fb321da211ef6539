/*
 * Shows one dynamic page, either as a table drawn here or by handing it to the system browser. The
 * widget sets up its bar and an empty body, then starts the state's ac() from the event loop; the
 * state looks the page up locally, asks the service for the table of a system page and otherwise
 * opens a web address. Each degisti makes the widget redraw its body: a spinner while loading,
 * then the table or nothing. The column types steer both hucreDegeri, which gives the value a row
 * keeps, and hucreMetni, which gives its text.
 */
#include "DinamikSayfaPage.h"

#include "BaglantiAcici.h"
#include "BllDinamikSayfa.h"
#include "KavDeger.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KurulumAyarlari.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSpinner.h"
#include "KwTema.h"
#include "Ortak.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

qint64 sayfaIdsi(const QVariantMap &sayfa)
{
    // The presence of the key decides, not its value: a record with an empty PAGE_ID does not fall
    // back to ID.
    const QVariant id = sayfa.contains(L("PAGE_ID")) ? sayfa.value(L("PAGE_ID")) : sayfa.value(L("ID"));
    return tamsayi(id, -1);
}

} // namespace

DinamikSayfaPageState::DinamikSayfaPageState(const QVariantMap &sayfa, const QString &parametre, QObject *parent)
    : QObject(parent)
    , m_sayfa(sayfa)
    , m_parametre(parametre)
    , m_sayfaId(sayfaIdsi(sayfa))
{
}

QString DinamikSayfaPageState::sayfaAdi() const
{
    return metin(m_sayfa.value(L("PAGE_NAME")));
}

QCoro::Task<bool> DinamikSayfaPageState::ac()
{
    QPointer<DinamikSayfaPageState> ben(this);
    m_yukleniyor = true;
    // Sent before the first wait, so the spinner is on screen during the request.
    Q_EMIT degisti();
    QList<QVariantMap> yerel;
    // A failed read is only logged. The list then stays empty and the page goes on as a system
    // page, so the service still gets asked.
    try {
        yerel = BllDinamikSayfa().getAllWithSpecificQuery(L("ID = ?"), { m_sayfaId });
    } catch (const std::exception &e) {
        qWarning() << "Dinamik sayfa okunamadı:" << e.what();
    }
    // A page not held here counts as a system page.
    m_sistem = yerel.isEmpty() || tamsayi(yerel.first().value(L("SISTEM_SAYFASI"))) == 1;
    if (m_sistem) {
        KavHttp http;
        const KavHttp::Form form { { L("dinamikSayfaId"), QString::number(m_sayfaId) } };
        const IslemSonucu s = co_await http.httpPost(L("/DinamikSonKullanici/GetBaseTableWithDynamicQuery"), form);
        if (!ben)
            co_return false;
        if (s.kod() == 1) {
            const QVariantMap yeni = s.SonucJSON.toMap();
            // An empty answer leaves the initial table, whose PROPERTIES and ITEMS are empty
            // lists, so the page draws a table without columns.
            if (!yeni.isEmpty())
                m_tablo = yeni;
        } else {
            // A refused request moves the page over to the browser branch below; ciz() then draws
            // no table either.
            m_sistem = false;
        }
    }
    // Cleared before the last degisti, otherwise that redraw would show the spinner again.
    m_yukleniyor = false;
    bool acildi = false;
    if (!m_sistem) {
        const QUrl adres = tarayiciAdresi(KavLocalStorage().storageServisBilgisiGetirMapped().value(L("Adres")).toString(),
            m_sayfaId, KurulumAyarlari::deger(L("DINAMIK_SAYFA_ERISIM_NO")),
            tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("ID")), -1), m_parametre);
        acildi = BaglantiAcici::aktif().ac(adres);
    }
    Q_EMIT degisti();
    co_return acildi;
}

QUrl DinamikSayfaPageState::tarayiciAdresi(
    const QString &servisAdresi, qint64 sayfaId, const QString &erisimNo, qint64 kullaniciId, const QString &parametre)
{
    QUrl adres(servisAdresi + L("/Marlune/Dyn"));
    // Each value is percent-encoded whole: a parameter with "&", "=" or "%" in it stays one
    // field, and an empty parameter is still sent as "parametre=".
    const auto alan = [](const char *ad, const QString &deger) -> QString {
        // For example a parametre of "a&b=5" becomes "parametre=a%26b%3D5".
        return QString::fromLatin1(ad) + L("=") + QString::fromLatin1(QUrl::toPercentEncoding(deger));
    };
    const QStringList alanlar { alan("sayfa_id", QString::number(sayfaId)), alan("z", erisimNo),
        alan("client_id", QString::number(kullaniciId)), alan("parametre", parametre) };
    // The pieces are already encoded, and StrictMode takes them as they are instead of trying to
    // repair percent signs.
    adres.setQuery(alanlar.join(L("&")), QUrl::StrictMode);
    return adres;
}

QString DinamikSayfaPageState::hucreMetni(const QString &tip, const QVariant &deger)
{
    if (tip == QLatin1String("datetime")) {
        // Rows built by gosterimSatirlari() already hold a QDate; the text path below serves raw
        // values of the service.
        if (deger.typeId() == QMetaType::QDate)
            return deger.toDate().toString(L("dd.MM.yyyy"));
        const auto t = KavTarih::oku(metin(deger));
        // An empty or unreadable date shows as 01.01.1970, the same fallback as in hucreDegeri, so
        // the sorted value and the text agree.
        const QDate gun = t && t->gecerli() ? t->zaman.date() : QDate(1970, 1, 1);
        return gun.toString(L("dd.MM.yyyy"));
    }
    if (tip == QLatin1String("float") || tip == QLatin1String("decimal"))
        return Ortak::formatMoney(bos(deger) ? QVariant(0) : deger);
    return metin(deger);
}

QList<QPair<QString, QString>> DinamikSayfaPageState::sutunlar() const
{
    QList<QPair<QString, QString>> l;
    for (const QVariant &v : m_tablo.value(L("PROPERTIES")).toList()) {
        const QVariantMap p = v.toMap();
        l.append({ metin(p.value(L("Name"))), metin(p.value(L("TypeName"))) });
    }
    return l;
}

QVariant DinamikSayfaPageState::hucreDegeri(const QString &tip, const QVariant &deger)
{
    if (tip == QLatin1String("datetime")) {
        const auto t = KavTarih::oku(metin(deger));
        return t && t->gecerli() ? t->zaman.date() : QDate(1970, 1, 1);
    }
    if (tip == QLatin1String("float") || tip == QLatin1String("decimal")) {
        if (bos(deger))
            return 0.0;
        bool sayi = false;
        const double d = deger.toDouble(&sayi);
        return sayi ? d : Ortak::inputFormatMoney(deger);
    }
    return metin(deger);
}

QList<QVariantMap> DinamikSayfaPageState::gosterimSatirlari() const
{
    const auto s = sutunlar();
    QList<QVariantMap> l;
    for (const QVariant &v : m_tablo.value(L("ITEMS")).toList()) {
        const QVariantMap satir = v.toMap();
        QVariantMap gosterim;
        // The column list decides which keys a row gets: a field with no column is dropped, and a
        // column missing from the row gets its type's empty value, 0.0, 1 January 1970 or an empty
        // text.
        for (const auto &[ad, tip] : s)
            gosterim.insert(ad, hucreDegeri(tip, satir.value(ad)));
        l << gosterim;
    }
    return l;
}

DinamikSayfaPage::DinamikSayfaPage(const QVariantMap &sayfa, const QString &parametre, QWidget *parent)
    : QWidget(parent)
    , m_durum(new DinamikSayfaPageState(sayfa, parametre, this))
{
    setObjectName(L("DinamikSayfaPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, m_durum->sayfaAdi()));
    auto *govde = new QWidget;
    m_govde = new QVBoxLayout(govde);
    m_govde->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(govde, 1);
    connect(m_durum, &DinamikSayfaPageState::degisti, this, &DinamikSayfaPage::ciz);
    // Before ac() starts, the state is neither loading nor a system page, so this first drawing
    // leaves the body empty.
    ciz();
    // From the event loop: a page that goes to the browser at once closes only once it is on
    // its navigator.
    QTimer::singleShot(0, this, [this] { ac(); });
}

QCoro::Task<void> DinamikSayfaPage::ac()
{
    QPointer<DinamikSayfaPage> ben(this);
    // The result is false both for a page shown as a table and for a browser that did not open; in
    // either case the page stays on the navigator.
    const bool tarayicida = co_await m_durum->ac();
    if (ben && tarayicida)
        kwSayfaKapat(this);
}

void DinamikSayfaPage::ciz()
{
    // Emptied on every call, since degisti comes at least twice per opening and the spinner must
    // give way to the table.
    KwListeCercevesi::temizle(m_govde);
    if (m_durum->yukleniyor()) {
        auto *donen = new KwSpinner(48, KwTema::renk(), 4);
        donen->setObjectName(L("yukleniyor"));
        m_govde->addWidget(donen, 0, Qt::AlignCenter);
        return;
    }
    if (!m_durum->sistemSayfasi())
        return;
    KwCells sutunlar;
    for (const auto &[ad, tip] : m_durum->sutunlar()) {
        auto c = std::make_shared<KwCell>(ad, ad);
        c->header = ad; // a column name of the service, never a language key
        // the rows keep numbers and days, so a column sorts by them and not by their text
        c->gosterim = [tip = tip](const QVariant &deger) { return DinamikSayfaPageState::hucreMetni(tip, deger); };
        sutunlar << c;
    }
    auto *tablo = new KwAdvancedTable(sutunlar, m_durum->gosterimSatirlari());
    tablo->setObjectName(L("tablo"));
    m_govde->addWidget(tablo);
}
