#include "KwSayiAlani.h"

#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

// Lets through what is a good number or may still become one while it is typed; a key
// that can only make junk is refused as it is pressed.
class SayiDogrulayici : public QValidator
{
public:
    SayiDogrulayici(const KwSayiAlani::Ayarlar &a, std::function<void(QString &)> duzelt, QObject *parent)
        : QValidator(parent)
        , m_a(a)
        , m_duzelt(std::move(duzelt))
    {
    }

    State validate(QString &girdi, int &) const override
    {
        if (KwSayiAlani::oku(girdi, m_a))
            return Acceptable;
        QString t = girdi;
        t.remove(QLatin1Char(' '));
        // a sum is judged when it is done
        static const QRegularExpression islem(QStringLiteral(R"(^[\d.,(][\d.,+\-*/%()]*$)"));
        static const QRegularExpression isaret(QStringLiteral(R"([+\-*/%()])"));
        if (m_a.hesap && islem.match(t).hasMatch() && t.contains(isaret))
            return Intermediate;
        // an empty field, a lone sign, a mark at the end
        static const QRegularExpression yarim(QStringLiteral(R"(^[+-]?[\d.,]*$)"));
        if (!yarim.match(t).hasMatch())
            return Invalid;
        if (t.startsWith(QLatin1Char('-')) && m_a.enAz >= 0)
            return Invalid;
        // further keys only take it further past its end, or keep a fraction
        const std::optional<double> d = Ortak::sayiGirdisi(t);
        if (d && (*d > m_a.enCok || (*d < m_a.enAz && *d < 0) || (m_a.tamSayi && std::floor(*d) != *d)))
            return Invalid;
        return Intermediate;
    }

    // Called when the field is left or Enter is pressed on a text that is not good.
    void fixup(QString &girdi) const override { m_duzelt(girdi); }

private:
    KwSayiAlani::Ayarlar m_a;
    std::function<void(QString &)> m_duzelt;
};

KwMetinAlani::Yapi yapi(const KwSayiAlani::Ayarlar &a)
{
    KwMetinAlani::Yapi y;
    y.metin = KwSayiAlani::metni(a.deger);
    y.etiket = a.etiket;
    y.ipucu = a.ipucu;
    y.klavye = a.tamSayi ? KwKlavye::sayi : KwKlavye::ondalikSayi;
    y.hiza = a.hiza;
    y.enabled = a.enabled;
    y.selectAll = a.selectAll;
    y.basIkon = a.basIkon;
    y.sonOge = a.sonOge;
    y.stil = a.stil;
    return y;
}

} // namespace

KwSayiAlani::KwSayiAlani(Ayarlar a, QWidget *parent)
    : KwMetinAlani(yapi(a), parent)
    , m_a(std::move(a))
    , m_deger(oku(metni(m_a.deger), m_a) ? m_a.deger : std::max(m_a.enAz, 0.0))
{
    setObjectName(QStringLiteral("sayiAlani"));
    satir()->setText(metni(m_deger));
    m_dogrulayici = new SayiDogrulayici(
        m_a,
        [this](QString &girdi) {
            if (const std::optional<double> d = m_a.hesap ? hesapla(girdi, m_a) : std::nullopt) {
                girdi = metni(*d);
                if (*d != m_deger) {
                    m_deger = *d;
                    if (m_a.degisti)
                        m_a.degisti(m_deger);
                }
                return;
            }
            girdi = metni(m_deger);
            reddet();
        },
        this);
    satir()->setValidator(m_dogrulayici);
    // a key or a paste the validator turned away
    connect(satir(), &QLineEdit::inputRejected, this, &KwSayiAlani::reddet);
    connect(satir(), &QLineEdit::textEdited, this, [this](const QString &t) {
        const std::optional<double> d = oku(t, m_a);
        if (!d || *d == m_deger)
            return;
        m_deger = *d;
        if (m_a.degisti)
            m_a.degisti(m_deger);
    });
    connect(satir(), &QLineEdit::returnPressed, this, [this] {
        if (m_a.onSubmit)
            m_a.onSubmit(m_deger);
    });
}

void KwSayiAlani::setDeger(double deger)
{
    if (!oku(metni(deger), m_a))
        return;
    m_deger = deger;
    satir()->setText(metni(deger));
}

std::optional<double> KwSayiAlani::oku(const QString &metin, const Ayarlar &a)
{
    const std::optional<double> d = Ortak::sayiGirdisi(metin);
    if (!d || *d < a.enAz || *d > a.enCok || (a.sifirOlmaz && *d == 0))
        return std::nullopt;
    if (a.tamSayi && std::floor(*d) != *d)
        return std::nullopt;
    return d;
}

std::optional<double> KwSayiAlani::hesapla(const QString &metin, const Ayarlar &a)
{
    const std::optional<double> d = Ortak::hesapGirdisi(metin);
    return d ? oku(metni(*d), a) : std::nullopt;
}

QString KwSayiAlani::metni(double deger)
{
    return Ortak::formatMiktar(deger);
}

void KwSayiAlani::reddet()
{
    Q_EMIT reddedildi();
    KwDialogs::snackBar(
        Static::getLangData(QStringLiteral("uyari")), Static::getLangData(QStringLiteral("gecerli_sayi_giriniz")), 1200);
}
