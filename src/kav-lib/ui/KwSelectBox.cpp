/*
 * Shows a title with the text of the current value, and on a click runs a coroutine that opens a
 * radio button dialog and waits for it to finish. ac() drives this: it awaits
 * showSelectBoxWindows() and hands the result to onChanged. m_value is not updated by a choice, so
 * the subtitle and the next dialog still start from the value given at construction; the owner has
 * to build a new tile to show a new value.
 */
#include "KwSelectBox.h"

#include "KwDil.h"
#include "KwDiyalog.h"
#include "KwEtiket.h"
#include "KwIkon.h"
#include "KwSinyal.h"
#include "KwTema.h"
#include "KwYazi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

KwSelectBox::KwSelectBox(const QString &title, const QVariantList &items, const QVariant &value,
    const QString &valueKey, const QString &textKey, std::function<void(QVariant)> onChanged, Ayarlar a,
    QWidget *parent)
    : KwTiklanabilir(parent)
    , m_title(title)
    , m_items(items)
    , m_value(value)
    , m_valueKey(valueKey)
    , m_textKey(textKey)
    , m_onChanged(std::move(onChanged))
    , m_a(a)
{
    setObjectName(QStringLiteral("kwSelectBox"));
    setAttribute(Qt::WA_Hover);
    auto *satir = new QHBoxLayout(this);
    if (a.icon)
        satir->addWidget(a.icon);
    auto *kolon = new QVBoxLayout;
    auto *baslik = new KwEtiket(title, 1);
    baslik->setObjectName(QStringLiteral("kwSelectBoxBaslik"));
    QPalette p = baslik->palette();
    p.setColor(QPalette::WindowText, a.titleColor.isValid() ? a.titleColor : QColor(0xFF757575));
    baslik->setPalette(p);
    kolon->addWidget(baslik);
    m_alt = new KwEtiket(altBaslik(items, value, valueKey, textKey), 1);
    m_alt->setObjectName(QStringLiteral("kwSelectBoxAltBaslik"));
    kolon->addWidget(m_alt);
    satir->addLayout(kolon, 1);
    auto *ok = new QLabel;
    ok->setPixmap(KwIkon::pixmap(KwIkon::asagiOk, KwTema::koyuGri()));
    satir->addWidget(ok);
    // active is an optional: unset does not equal false, so only an explicit false takes away the
    // focus here and the click below.
    if (a.active == false)
        setFocusPolicy(Qt::NoFocus);
    connect(this, &KwTiklanabilir::tiklandi, this, [this] {
        if (m_a.active != false)
            ac();
    });
}

QString KwSelectBox::altBaslik(
    const QVariantList &items, const QVariant &value, const QString &valueKey, const QString &textKey)
{
    // The first match wins when several items hold the same value.
    for (const QVariant &v : items) {
        const QVariantMap m = v.toMap();
        if (m.value(valueKey) == value)
            return kwYazi(m.value(textKey));
    }
    return KwDil::metin(QStringLiteral("seciniz"));
}

QCoro::Task<void> KwSelectBox::ac()
{
    // The tile may be destroyed while the dialog is open, so this pointer is checked before any
    // member is touched after the wait.
    QPointer<KwSelectBox> ben = this;
    const QVariant secim = co_await showSelectBoxWindows();
    if (!ben)
        co_return;
    // Runs on each close, even when nothing was picked; the argument is then the old value, so
    // onChanged must tolerate an unchanged one.
    if (m_onChanged)
        m_onChanged(secim.isValid() ? secim : m_value);
}

QCoro::Task<QVariant> KwSelectBox::showSelectBoxWindows()
{
    // Shared by the click handlers and this coroutine, and free of the tile, so the result can
    // still be returned if the tile has gone.
    auto secim = std::make_shared<QVariant>(m_value);
    QPointer<KwDiyalog> d = new KwDiyalog(this, true);
    d->setObjectName(QStringLiteral("kwSelectBoxDiyalog"));
    d->cerceveli();
    auto *kok = new QVBoxLayout(d);
    // one phrase per language: the word order is the language's, not the title's
    auto *baslik = new QLabel(KwDil::metin(QStringLiteral("secim_basligi")).arg(m_title));
    baslik->setObjectName(QStringLiteral("kwDiyalogBaslik"));
    kok->addWidget(baslik);
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    QList<QPair<QRadioButton *, QVariant>> satirlar;
    for (const QVariant &v : std::as_const(m_items)) {
        const QVariantMap m = v.toMap();
        auto *r = new QRadioButton(kwYazi(m.value(m_textKey)));
        // The marks are set by hand in isaretle. An exclusive group would refuse to uncheck its
        // checked button, and could not mark two rows that hold the same value.
        r->setAutoExclusive(false);
        satirlar.append({ r, m.value(m_valueKey) });
        kolon->addWidget(r);
    }
    auto isaretle = [satirlar, secim] {
        for (const auto &[r, deger] : satirlar)
            r->setChecked(deger == *secim);
    };
    for (const auto &[r, deger] : satirlar) {
        const QVariant dv = deger;
        // clicked, unlike toggled, is not emitted by setChecked, so re-marking does not call back
        // into this handler. It also restores the mark when the chosen row is clicked again, which
        // would otherwise toggle it off.
        connect(r, &QRadioButton::clicked, d, [secim, dv, isaretle] {
            *secim = dv;
            isaretle();
        });
    }
    isaretle();
    kaydirmaliSecimiAc(d, kok, icerik);
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    co_return *secim;
}
