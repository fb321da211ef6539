/*
 * Wraps either a QLineEdit or a QPlainTextEdit, chosen once in the constructor, so exactly one of
 * m_satir and m_cok is set and the other methods branch on that. Typing updates the counter first
 * and then calls onChange, while text set through setMetin updates the counter alone. The event
 * filter on the editor reports the text when focus leaves, selects everything after a click and
 * recomputes the height of the multi-line editor when its style or font changes.
 */
#include "KwMetinAlani.h"

#include "TextEditingControllerExt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

KwMetinAlani::KwMetinAlani(Yapi y, QWidget *parent)
    : QWidget(parent)
    , m_y(std::move(y))
{
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(2);
    if (m_y.etiketOgesi) {
        kolon->addWidget(m_y.etiketOgesi);
    } else if (!m_y.etiket.isEmpty()) {
        m_etiket = new QLabel(m_y.etiket);
        m_etiket->setObjectName(QStringLiteral("etiket"));
        kolon->addWidget(m_etiket);
    }
    // An explicit keyboard kind wins over maxLines, so cokSatir with maxLines 1 still gives the
    // multi-line editor. A password stays on one line in any case, because QPlainTextEdit has no
    // echo mode to hide it.
    const KwKlavye klavye = m_y.klavye.value_or(m_y.maxLines == 1 ? KwKlavye::metin : KwKlavye::cokSatir);
    auto *satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    if (klavye == KwKlavye::cokSatir && !m_y.password) {
        m_cok = new QPlainTextEdit(m_y.metin);
        m_cok->setObjectName(QStringLiteral("metinAlani"));
        m_cok->setPlaceholderText(m_y.ipucu);
        m_cok->setTabChangesFocus(true);
        m_cok->setEnabled(m_y.enabled);
        cokSatirBoyu();
        m_cok->installEventFilter(this);
        m_cok->viewport()->installEventFilter(this);
        connect(m_cok, &QPlainTextEdit::textChanged, this, [this] {
            QString t = m_cok->toPlainText();
            // QPlainTextEdit has no maximum length, so the text is cut after the change. With a
            // limit of 10, a paste that makes 14 characters is cut to 10 and the counter reads
            // 10/10. The blocked signal keeps setPlainText from entering this handler again and
            // calling onChange twice. The caret goes to the end because setPlainText resets it.
            if (m_y.sinir && t.size() > *m_y.sinir) {
                t.truncate(*m_y.sinir);
                QSignalBlocker b(m_cok);
                m_cok->setPlainText(t);
                m_cok->moveCursor(QTextCursor::End);
            }
            sayaciGuncelle();
            if (m_y.onChange)
                m_y.onChange(t);
        });
        satir->addWidget(m_cok, 1);
    } else {
        m_satir = new QLineEdit(m_y.metin);
        m_satir->setObjectName(QStringLiteral("metinAlani"));
        m_satir->setPlaceholderText(m_y.ipucu);
        m_satir->setAlignment(m_y.hiza | Qt::AlignVCenter);
        m_satir->setEnabled(m_y.enabled);
        if (m_y.password)
            m_satir->setEchoMode(QLineEdit::Password);
        if (m_y.sinir)
            m_satir->setMaxLength(*m_y.sinir);
        if (m_y.dogrulayici)
            m_satir->setValidator(m_y.dogrulayici);
        if (!m_y.basIkon.isNull())
            m_satir->addAction(m_y.basIkon, QLineEdit::LeadingPosition);
        if (!m_y.sonIkon.isNull())
            m_satir->addAction(m_y.sonIkon, QLineEdit::TrailingPosition);
        Qt::InputMethodHints ipuclari = Qt::ImhNone;
        if (klavye == KwKlavye::sayi)
            ipuclari = Qt::ImhDigitsOnly;
        else if (klavye == KwKlavye::ondalikSayi)
            ipuclari = Qt::ImhFormattedNumbersOnly;
        else if (klavye == KwKlavye::telefon)
            ipuclari = Qt::ImhDialableCharactersOnly;
        else if (klavye == KwKlavye::eposta)
            ipuclari = Qt::ImhEmailCharactersOnly;
        if (m_y.password)
            ipuclari |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
        m_satir->setInputMethodHints(ipuclari);
        m_satir->installEventFilter(this);
        // textEdited fires for the user's edits but not for setText, so setMetin does not come
        // back through onChange.
        connect(m_satir, &QLineEdit::textEdited, this, [this](const QString &t) {
            sayaciGuncelle();
            if (m_y.onChange)
                m_y.onChange(t);
        });
        connect(m_satir, &QLineEdit::returnPressed, this, [this] {
            if (m_y.onSubmit)
                m_y.onSubmit(m_satir->text());
        });
        satir->addWidget(m_satir, 1);
    }
    if (m_y.sonOge)
        satir->addWidget(m_y.sonOge);
    kolon->addLayout(satir);
    if (m_y.sinir) {
        m_sayac = new QLabel;
        m_sayac->setObjectName(QStringLiteral("sayac"));
        m_sayac->setAlignment(Qt::AlignRight);
        kolon->addWidget(m_sayac);
        sayaciGuncelle();
    }
    if (!m_y.stil.isEmpty())
        duzenleyici()->setStyleSheet(m_y.stil);
    // The style sheet can change the font, border and padding, so the height is measured again
    // once the style is applied.
    if (m_cok) {
        m_cok->ensurePolished();
        cokSatirBoyu();
    }
    setFocusProxy(duzenleyici());
}

QWidget *KwMetinAlani::duzenleyici() const
{
    return m_satir ? static_cast<QWidget *>(m_satir) : static_cast<QWidget *>(m_cok);
}

QString KwMetinAlani::metin() const
{
    return m_satir ? m_satir->text() : m_cok->toPlainText();
}

void KwMetinAlani::setMetin(const QString &metin)
{
    if (m_satir) {
        m_satir->setText(metin);
    } else {
        // Unlike textEdited, textChanged also fires for text set by code; without the blocker
        // setMetin would call onChange here.
        QSignalBlocker b(m_cok);
        m_cok->setPlainText(metin);
    }
    sayaciGuncelle();
}

void KwMetinAlani::sayaciGuncelle()
{
    // The counter is created only when there is a limit, so the limit can be read without a check.
    if (m_sayac)
        m_sayac->setText(QStringLiteral("%1/%2").arg(metin().size()).arg(*m_y.sinir));
}

void KwMetinAlani::cokSatirBoyu()
{
    const int satirBoyu = m_cok->fontMetrics().lineSpacing();
    // the frame's border and padding, from the style sheet when there is one
    const QMargins c = m_cok->contentsMargins();
    const int pay = 2 * int(m_cok->document()->documentMargin()) + c.top() + c.bottom();
    // With a line spacing of 16, a document margin of 4 and no frame margins, 2 to 5 lines give a
    // height from 40 to 88. If minLines is above maxLines, minLines sets both bounds.
    m_cok->setMinimumHeight(qMax(1, m_y.minLines) * satirBoyu + pay);
    m_cok->setMaximumHeight(qMax(m_y.minLines, m_y.maxLines) * satirBoyu + pay);
}

bool KwMetinAlani::eventFilter(QObject *o, QEvent *e)
{
    // The filter sees the event before the editor handles it, so measuring waits for the event
    // loop, when the new font and margins are in place.
    if (m_cok && o == m_cok && (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange))
        QTimer::singleShot(0, this, [this] { cokSatirBoyu(); });
    // Focus events reach the editor itself, but the mouse events of a QPlainTextEdit go to its
    // viewport, which is why the constructor puts the filter on both.
    if (e->type() == QEvent::FocusOut && o == duzenleyici()) {
        if (m_y.onFocusChange)
            m_y.onFocusChange(metin());
    } else if (e->type() == QEvent::MouseButtonRelease && m_y.selectAll) {
        // After the click has placed the caret.
        QTimer::singleShot(0, this, [this] {
            if (m_satir)
                TextEditingControllerExt::selectAll(m_satir);
            else
                TextEditingControllerExt::selectAll(m_cok);
        });
    }
    return QWidget::eventFilter(o, e);
}
