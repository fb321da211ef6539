/*
 * Shows a date in three boxes and hands what the user enters to the owner's callback. Text goes
 * from the boxes through birlesik and metindenDeger to onChanged, on Enter or when the focus
 * leaves the three boxes; the calendar button reports through the same callback. The stored date
 * changes only in setValue(QDate), so the owner has to pass an accepted value back for it to be
 * kept.
 */
#include "KwDateTime.h"

#include "KwDialogs.h"
#include "KwDil.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

KwDateTime::KwDateTime(Ayarlar a, QWidget *parent)
    : QWidget(parent)
    , m_a(std::move(a))
    , m_gun(new QLineEdit)
    , m_ay(new QLineEdit)
    , m_yil(new QLineEdit)
    , m_takvim(new QToolButton)
{
    setObjectName(QStringLiteral("kwDateTime"));
    auto *satir = new QHBoxLayout(this);
    m_takvim->setObjectName(QStringLiteral("takvimButonu"));
    m_takvim->setAutoRaise(true);
    m_takvim->setIcon(m_a.icon.isNull() ? KwIkon::ikon(KwIkon::takvim, KwTema::mavi()) : m_a.icon);
    satir->addWidget(m_takvim);
    auto *kolon = new QVBoxLayout;
    if (m_a.title) {
        kolon->addWidget(m_a.title);
    } else {
        auto *baslik = new QLabel(Static::getLangData(QStringLiteral("Tarih")));
        QFont f = baslik->font();
        f.setWeight(QFont::DemiBold);
        baslik->setFont(f);
        kolon->addWidget(baslik);
    }
    auto *kutular = new QHBoxLayout;
    // The number is the digits a box should hold. Its width leaves room for one more: with a zero
    // 7 pixels wide, two digits give 7 * 3 + 8 = 29.
    const QList<QPair<QLineEdit *, int>> alanlar { { m_gun, 2 }, { m_ay, 2 }, { m_yil, 4 } };
    for (int i = 0; i < alanlar.size(); ++i) {
        QLineEdit *e = alanlar.at(i).first;
        e->setFrame(false);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (alanlar.at(i).second + 1) + 8);
        e->installEventFilter(this);
        kutular->addWidget(e);
        if (i < 2)
            kutular->addWidget(new QLabel(QStringLiteral(".")));
        connect(e, &QLineEdit::returnPressed, this, [this] { setValue(birlesik()); });
    }
    m_gun->setObjectName(QStringLiteral("gun"));
    m_ay->setObjectName(QStringLiteral("ay"));
    m_yil->setObjectName(QStringLiteral("yil"));
    kutular->addStretch();
    // textEdited comes from typing and not from setText, so filling the boxes in doldur never
    // moves the focus.
    connect(m_gun, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.size() == 2) {
            m_ay->setFocus();
            m_ay->selectAll();
        }
    });
    connect(m_ay, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.size() == 2) {
            m_yil->setFocus();
            m_yil->selectAll();
        }
    });
    kolon->addLayout(kutular);
    satir->addLayout(kolon, 1);
    connect(m_takvim, &QToolButton::clicked, this, [this] { takvimAc(); });
    doldur();
}

// 5 March 2024 fills the boxes with 05, 03 and 2024; an invalid date empties them.
void KwDateTime::doldur()
{
    const QDate t = m_a.value;
    m_gun->setText(t.isValid() ? QStringLiteral("%1").arg(t.day(), 2, 10, QLatin1Char('0')) : QString());
    m_ay->setText(t.isValid() ? QStringLiteral("%1").arg(t.month(), 2, 10, QLatin1Char('0')) : QString());
    m_yil->setText(t.isValid() ? QString::number(t.year()) : QString());
    // A line edit draws its selection with or without the focus: only the box being edited
    // holds one, so a shown date reads as plain text and typing still replaces that part.
    for (QLineEdit *e : { m_gun, m_ay, m_yil })
        if (e->hasFocus())
            e->selectAll();
}

// Does not call onChanged, so the owner may call it from inside that callback without starting a
// loop.
void KwDateTime::setValue(const QDate &value)
{
    m_a.value = value;
    doldur();
}

QString KwDateTime::birlesik() const
{
    return m_gun->text() + QLatin1Char('.') + m_ay->text() + QLatin1Char('.') + m_yil->text();
}

// Day and month need two digits and the year four to six: "05.03.2024" is turned round to
// "2024-03-05" and gives a date, while "5.3.2024" comes back as text. Three empty boxes join to
// "..", which also has three parts and comes back as text.
QVariant KwDateTime::metindenDeger(const QString &metin)
{
    const QStringList parca = metin.split(QLatin1Char('.'));
    if (parca.size() != 3)
        return QVariant();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4,6})-(\\d{2})-(\\d{2})$"));
    const auto m = iso.match(parca.at(2) + QLatin1Char('-') + parca.at(1) + QLatin1Char('-') + parca.at(0));
    if (m.hasMatch()) {
        // A day beyond its month (31.02) is refused rather than carried over.
        const QDate t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (t.isValid())
            return t;
    }
    return metin;
}

// Leaves the stored date and the boxes as they are; what was typed stays until the owner sets a
// date.
void KwDateTime::setValue(const QString &metin)
{
    const QVariant v = metindenDeger(metin);
    if (v.isValid() && m_a.onChanged)
        m_a.onChanged(v);
}

bool KwDateTime::grupta(QWidget *w) const
{
    return w == m_gun || w == m_ay || w == m_yil;
}

// Returns false on every path, so the boxes still handle their own focus events.
bool KwDateTime::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!grupta(w))
        return false;
    if (e->type() == QEvent::FocusIn) {
        // The window coming back keeps where the cursor was.
        const Qt::FocusReason neden = static_cast<QFocusEvent *>(e)->reason();
        if (neden == Qt::ActiveWindowFocusReason || neden == Qt::PopupFocusReason)
            return false;
        // Queued: a click places the cursor after the focus comes.
        QPointer<QLineEdit> kutu = qobject_cast<QLineEdit *>(w);
        QTimer::singleShot(0, this, [kutu] {
            if (kutu && kutu->hasFocus())
                kutu->selectAll();
        });
    } else if (e->type() == QEvent::FocusOut) {
        // Only leaving the group of three counts, not moving between its boxes.
        QPointer<KwDateTime> ben = this;
        // Queued because the next focus widget is not settled during FocusOut. A null focus widget
        // counts as outside the group, so the text is reported then too.
        QTimer::singleShot(0, this, [ben] {
            if (ben && !ben->grupta(QApplication::focusWidget()))
                ben->setValue(ben->birlesik());
        });
    }
    return false;
}

// The field may be destroyed while the calendar is open, hence the guarded pointer checked after
// the wait. A cancelled choice still calls onChanged, with the date held when the calendar opened,
// which may be an invalid one.
QCoro::Task<void> KwDateTime::takvimAc()
{
    QPointer<KwDateTime> ben = this;
    QWidget *kok = navigatorKey() ? navigatorKey()->baglam() : window();
    const QDate eski = m_a.value;
    const auto secilen = co_await KwDialogs::tarihSec(kok, eski.isValid() ? eski : QDate::currentDate(),
        QDate(1970, 1, 1), QDate(2100, 1, 1), KwDil::metin(QStringLiteral("tarih_seciniz")), KwDialogs::dilinYereli());
    if (!ben)
        co_return;
    if (m_a.onChanged)
        m_a.onChanged(secilen ? QVariant(*secilen) : QVariant(eski));
}
