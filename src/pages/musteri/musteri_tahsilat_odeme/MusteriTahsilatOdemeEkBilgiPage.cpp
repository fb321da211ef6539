/*
 * Shows a small form over a map shared with the screen that opened it: text fields and a payment
 * plan box start from the map's values, and their callbacks write edits back into it. The
 * constructor draws the plan box with no plans yet and then starts sabitleriGetir, which fetches
 * the plans, keeps the ones the stored rights list and draws the box again. The map is the only
 * place where the entered values are kept, so tamamla simply closes the page with its current
 * contents.
 */
#include "MusteriTahsilatOdemeEkBilgiPage.h"

#include "BllSabit.h"
#include "KavJson.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Static.h"
#include "Yetki.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t onayIkonu = 0xe5ca; // check

QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QString alanAdi(const QString &anahtar)
{
    return QStringLiteral("alan_") + anahtar;
}
} // namespace

// A null ekBilgi is replaced by a new empty map, so the rest of the class can dereference
// m_ekBilgi without checking it.
MusteriTahsilatOdemeEkBilgiPage::MusteriTahsilatOdemeEkBilgiPage(OrtakHarita ekBilgi, QWidget *parent)
    : QWidget(parent)
    , m_ekBilgi(ekBilgi ? std::move(ekBilgi) : std::make_shared<QVariantMap>())
{
    setObjectName(QStringLiteral("musteriTahsilatOdemeEkBilgiPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *baslik = new KwAppBar(this, Static::getLangData(QStringLiteral("Ek Bilgiler")), KwAppBar::Gorunum::Sade);
    auto *onay = new QToolButton;
    onay->setObjectName(QStringLiteral("tamamButonu"));
    onay->setIcon(KwIkon::ikon(onayIkonu, KwTema::renk(), 24));
    onay->setAutoRaise(true);
    connect(onay, &QToolButton::clicked, this, &MusteriTahsilatOdemeEkBilgiPage::tamamla);
    baslik->aksiyonEkle(onay);
    kolon->addWidget(baslik);

    auto *form = new QVBoxLayout;
    form->setContentsMargins(12, 8, 12, 12);
    // The first column serves twice: it is the map key and, with a prefix, the object name that
    // alan() searches for. DOCODE is stored under DOCODE and its field is found as alan_DOCODE.
    const struct
    {
        const char *anahtar;
        const char *ipucu;
        int sinir;
    } alanlar[] = { { "DOCODE", "Makbuz No", 30 }, { "BATCHNUM", "Batch No", 16 }, { "CREDITCNO", "K. Kartı No", 25 },
        { "APPROVENUM", "Onay No", KwInputField::sinirsiz },
        { "POSTERMINALNUM", "Pos Terminal No", KwInputField::sinirsiz } };
    for (const auto &a : alanlar) {
        const QString anahtar = QLatin1String(a.anahtar);
        KwInputField::Ayarlar ay;
        ay.value = metin(m_ekBilgi->value(anahtar));
        ay.hintText = Static::getLangData(QString::fromUtf8(a.ipucu));
        ay.maxLength = a.sinir;
        // The key is captured by value because the loop's variable is gone by the time the user
        // types.
        ay.onChange = [this, anahtar](const QString &t) { m_ekBilgi->insert(anahtar, t); };
        auto *w = new KwInputField(ay);
        w->setObjectName(alanAdi(anahtar));
        form->addWidget(w);
    }
    m_planYeri = new QVBoxLayout;
    form->addLayout(m_planYeri);
    form->addStretch(1);
    kolon->addLayout(form, 1);
    // Needs m_planYeri, so it comes after that layout is made. The box is there from the start and
    // stays empty until the plans arrive.
    planKutusunuCiz();
    sabitleriGetir();
}

KwMetinAlani *MusteriTahsilatOdemeEkBilgiPage::alan(const QString &anahtar) const
{
    return findChild<KwMetinAlani *>(alanAdi(anahtar));
}

void MusteriTahsilatOdemeEkBilgiPage::tamamla()
{
    kwSayfaKapat(this, *m_ekBilgi);
}

QCoro::Task<void> MusteriTahsilatOdemeEkBilgiPage::sabitleriGetir()
{
    // The page can be closed while the plans are being fetched. The pointer then turns null, and
    // the check after co_await stops the coroutine before it touches members of a destroyed page.
    QPointer<MusteriTahsilatOdemeEkBilgiPage> ben(this);
    QList<qint64> yetkili;
    const QVariantList liste = Yetki()
                                   .kayitliBelge()
                                   .value(QStringLiteral("YETKI_ROOT"))
                                   .toMap()
                                   .value(QStringLiteral("BELGE_YETKI"))
                                   .toMap()
                                   .value(QStringLiteral("YETKILI_ODEME_PLANLARI_TAHSILAT_ODEME"))
                                   .toList();
    // An entry may be a number or text holding one. Text such as "12" becomes 12, while text that
    // does not parse is skipped.
    for (const QVariant &v : liste) {
        bool tamam = false;
        const qint64 n = KavJson::sayiMi(v) ? v.toLongLong() : v.toString().toLongLong(&tamam);
        if (KavJson::sayiMi(v) || tamam)
            yetkili << n;
    }
    BllSabit sabit;
    const M_SABIT_MODEL model = co_await sabit.sabitleriGetir();
    if (!ben)
        co_return;
    m_planlar.clear();
    // Only plans whose LOGICALREF is in the rights list are kept, so an empty or missing list
    // leaves nothing to choose.
    for (const QVariant &p : model.odemePlanlari) {
        if (yetkili.contains(p.toMap().value(QStringLiteral("LOGICALREF")).toLongLong()))
            m_planlar << p;
    }
    planKutusunuCiz();
}

void MusteriTahsilatOdemeEkBilgiPage::planKutusunuCiz()
{
    // takeAt hands over the layout item but not its widget, so both are released here. The widget
    // goes through deleteLater because this method is also called from the box's own selection
    // callback, and deleting the box at once would destroy the callback while it runs.
    while (QLayoutItem *o = m_planYeri->takeAt(0)) {
        if (o->widget())
            o->widget()->deleteLater();
        delete o;
    }
    auto *kutu = new KwSelectBox(Static::getLangData(QStringLiteral("Ödeme Planı")), m_planlar,
        m_ekBilgi->value(QStringLiteral("PAYMENTCODE")), QStringLiteral("CODE"), QStringLiteral("DEFINITION_"),
        [this](const QVariant &v) {
            m_ekBilgi->insert(QStringLiteral("PAYMENTCODE"), v);
            planKutusunuCiz();
        });
    kutu->setObjectName(QStringLiteral("odemePlaniKutusu"));
    m_planYeri->addWidget(kutu);
}
