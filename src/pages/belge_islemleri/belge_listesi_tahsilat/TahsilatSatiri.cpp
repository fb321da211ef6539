/*
 * Draws one collection as a header button that opens a detail area with the amount, slip number,
 * due date and bank. The row never changes its own data: a confirmed edit becomes a copy of the
 * record with one field replaced, handed to the update callback. Which buttons exist and whether
 * the fields can be edited is decided once, in the constructor, from the callbacks given and from
 * IS_SYNC. To show other data the owner builds a new row.
 */
#include "TahsilatSatiri.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "KwIkon.h"
#include "Ortak.h"
#include "Static.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kalkanIkonu = 0xe8e8; // verified_user outline
constexpr char16_t yaziciIkonu = 0xe8ad; // print
constexpr char16_t numaraIkonu = 0xe627; // sync

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Accepts a QDateTime or a text that KavTarih can read. Anything else gives an invalid date, which
// vadeMetni tests for.
QDateTime tarih(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const auto k = KavTarih::oku(v.toString());
    return k ? k->zaman : QDateTime();
}

QLabel *kalin(const QString &t)
{
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(12);
    l->setFont(f);
    return l;
}

} // namespace

// Blank text yields no record, so clearing the field and confirming does not write an amount of
// zero. Otherwise the entered text goes through Ortak::inputFormatMoney into TOTAL of a copy.
std::optional<QVariantMap> TahsilatSatiri::tutarKaydi(const QVariantMap &satir, const QString &t)
{
    if (t.trimmed().isEmpty())
        return std::nullopt;
    QVariantMap kopya = satir;
    kopya.insert(QStringLiteral("TOTAL"), Ortak::inputFormatMoney(t.trimmed()));
    return kopya;
}

std::optional<QVariantMap> TahsilatSatiri::numaraKaydi(const QVariantMap &satir, const QString &t)
{
    if (t.isEmpty())
        return std::nullopt;
    QVariantMap kopya = satir;
    kopya.insert(QStringLiteral("FICHE_NO"), t);
    return kopya;
}

// Cheque and bill information, when present, decides the date, and EXPIRY_DATE is not looked at.
// If that information has no readable vadeTarihi, the current time is shown. Without it the date
// comes from EXPIRY_DATE.
QString TahsilatSatiri::vadeMetni(const QVariantMap &s)
{
    const QString json = metin(s.value(QStringLiteral("CEK_SENET_BILGISI_JSON")));
    QDateTime vade;
    if (!json.isEmpty()) {
        const QVariant v = KavJson::parse(json.toUtf8()).toMap().value(QStringLiteral("vadeTarihi"));
        vade = tarih(v);
        if (!vade.isValid())
            vade = QDateTime::currentDateTime();
    } else {
        vade = tarih(s.value(QStringLiteral("EXPIRY_DATE")));
    }
    return Ortak::tarihGoster(vade, true);
}

TahsilatSatiri::TahsilatSatiri(const QVariantMap &s, Eylemler e, QWidget *parent)
    : QWidget(parent)
    , m_satir(s)
{
    setObjectName(QStringLiteral("tahsilatSatiri"));
    const QVariantMap durum = Ortak::syncDurumGetir(s.value(QStringLiteral("IS_SYNC")));
    const QColor renk = durum.value(QStringLiteral("renk")).value<QColor>();
    const QVariant status = s.value(QStringLiteral("STATUS"));
    // Only a numeric 0 counts; a missing STATUS is not taken for 0, so rows without that column
    // keep the colour of their send state.
    const bool oneri = KavJson::sayiMi(status) && status.toDouble() == 0;
    // The fields are locked only when IS_SYNC is the number 1. A missing or other value leaves
    // them open, and hepAcik opens them in any case.
    const bool acik = e.hepAcik
        || !(KavJson::sayiMi(s.value(QStringLiteral("IS_SYNC"))) && s.value(QStringLiteral("IS_SYNC")).toDouble() == 1);
    auto *kok = new QVBoxLayout(this);
    auto *ust = new QToolButton;
    ust->setObjectName(QStringLiteral("tahsilatBasligi"));
    // Being checkable lets the button keep the open or closed state itself; its toggled signal
    // shows and hides the details.
    ust->setCheckable(true);
    ust->setAutoRaise(true);
    ust->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ust->setIcon(KwIkon::ikon(kalkanIkonu, renk, 32));
    ust->setText(metin(s.value(QStringLiteral("CARI"))) + QLatin1Char('\n') + metin(s.value(QStringLiteral("FICHE_NO")))
        + QLatin1Char('\n') + Ortak::formatMoney(s.value(QStringLiteral("TOTAL"), 0)) + QStringLiteral("   ")
        + metin(s.value(QStringLiteral("ISLEM_TUR_ADI"))));
    ust->setStyleSheet(QStringLiteral("font-weight: bold; color: %1; text-align: left;")
                           .arg(oneri ? QStringLiteral("#E64A19") : renk.name()));
    ust->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    kok->addWidget(ust);

    auto *detay = new QWidget;
    detay->setObjectName(QStringLiteral("tahsilatDetayi"));
    auto *g = new QGridLayout(detay);
    const QStringList basliklar { QStringLiteral("*"), Static::getLangData(QStringLiteral("Tutar")),
        Static::getLangData(QStringLiteral("Fis No")), Static::getLangData(QStringLiteral("Vade Tarihi")),
        Static::getLangData(QStringLiteral("Banka/Islem")) };
    for (int i = 0; i < basliklar.size(); ++i)
        g->addWidget(kalin(basliklar.at(i)), 0, i);
    auto *butonlar = new QHBoxLayout;
    // An action that was not given gets no button at all, so the caller controls what a row
    // offers.
    if (e.yazdir) {
        auto *y = new QToolButton;
        y->setObjectName(QStringLiteral("yazdirButonu"));
        y->setIcon(KwIkon::ikon(yaziciIkonu, QColor(0x9C, 0x27, 0xB0)));
        // The callback and the record are captured as copies, because both constructor arguments
        // are gone by the time of a click.
        connect(y, &QToolButton::clicked, this, [f = e.yazdir, s] { f(s); });
        butonlar->addWidget(y);
    }
    if (e.sil) {
        auto *d = new QToolButton;
        d->setObjectName(QStringLiteral("silButonu"));
        d->setIcon(KwIkon::ikon(KwIkon::sil, QColor(0xF4, 0x43, 0x36)));
        connect(d, &QToolButton::clicked, this, [f = e.sil, s] { f(s); });
        butonlar->addWidget(d);
    }
    g->addLayout(butonlar, 1, 0);

    // Builds one editable cell and stores its line edit in the member passed by reference.
    // Capturing everything by reference is fine for this helper, as it runs only inside the
    // constructor; the handlers connected within it capture copies.
    const auto hucre = [&](QLineEdit *&alan, const QString &etiket, const QString &ilk, bool tutar) {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->addWidget(new QLabel(etiket));
        auto *satir = new QHBoxLayout;
        alan = new QLineEdit(ilk);
        alan->setAlignment(Qt::AlignCenter);
        alan->setEnabled(acik);
        // The slip number cell alone has the length limit of 16 characters and the button that
        // asks for a new number.
        if (!tutar) {
            alan->setMaxLength(16);
            auto *n = new QToolButton;
            n->setObjectName(QStringLiteral("yeniNumaraButonu"));
            n->setIcon(KwIkon::ikon(numaraIkonu, QColor(0xFF, 0x98, 0x00)));
            n->setEnabled(acik);
            connect(n, &QToolButton::clicked, this, [f = e.yeniNumara, s] {
                if (f)
                    f(s);
            });
            satir->addWidget(n);
        }
        satir->addWidget(alan, 1);
        // alan is a reference to a member; the handler needs the pointer itself, so it is copied
        // into a local first.
        QLineEdit *a = alan;
        // The text is read at the moment of confirming, but the rest comes from the record as the
        // row was built. Confirming the amount therefore sends the old FICHE_NO, even if another
        // number has been typed and not confirmed.
        const auto isle = [a, tutar, s, f = e.guncelle] {
            const auto kopya = tutar ? tutarKaydi(s, a->text()) : numaraKaydi(s, a->text());
            if (kopya && f)
                f(*kopya);
        };
        // A locked row gets neither the confirm button nor the Enter handler, so no edit can start
        // from it.
        if (acik) {
            auto *onay = new QToolButton;
            onay->setObjectName(tutar ? QStringLiteral("tutarOnay") : QStringLiteral("numaraOnay"));
            onay->setIcon(KwIkon::ikon(KwIkon::onay, palette().color(QPalette::Highlight)));
            connect(onay, &QToolButton::clicked, this, isle);
            satir->addWidget(onay);
            connect(alan, &QLineEdit::returnPressed, this, isle);
        }
        k->addLayout(satir);
        return w;
    };
    auto *tutarHucre = hucre(m_tutar, Static::getLangData(QStringLiteral("tutar")),
        QString::number(s.value(QStringLiteral("TOTAL")).toDouble()), true);
    tutarHucre->setFixedWidth(200);
    m_tutar->setObjectName(QStringLiteral("tutarAlani"));
    g->addWidget(tutarHucre, 1, 1);
    g->addWidget(hucre(m_numara, Static::getLangData(QStringLiteral("belge_numarasi")),
                     metin(s.value(QStringLiteral("FICHE_NO"))), false),
        1, 2);
    m_numara->setObjectName(QStringLiteral("numaraAlani"));
    g->addWidget(new QLabel(vadeMetni(s)), 1, 3);
    // A null BANK_ACC is replaced by the name of the transaction kind.
    const QString banka = metin(s.value(QStringLiteral("BANK_ACC")));
    g->addWidget(
        new QLabel(
            s.value(QStringLiteral("BANK_ACC")).isNull() ? metin(s.value(QStringLiteral("ISLEM_TUR_ADI"))) : banka),
        1, 4);
    // Hidden before toggled is connected, which matches the header button's unchecked start; each
    // later toggle passes its state on as the visibility.
    detay->setVisible(false);
    connect(ust, &QToolButton::toggled, detay, &QWidget::setVisible);
    kok->addWidget(detay);
}
