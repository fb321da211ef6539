#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QValidator;

// Keyboard kinds a screen may ask for.
enum class KwKlavye { metin, cokSatir, sayi, ondalikSayi, telefon, eposta };

// The text field shared by the kit's input controls: one line or several, a label, a
// length limit with a counter, a password mode, select-all on click and three callbacks.
class KwMetinAlani : public QWidget
{
    Q_OBJECT
public:
    struct Yapi
    {
        QString metin;
        QString etiket; // label text; none when empty
        QWidget *etiketOgesi = nullptr; // label element, shown in place of the text
        QString ipucu;
        QIcon basIkon;
        QIcon sonIkon;
        QWidget *sonOge = nullptr; // an element after the text
        bool password = false;
        bool selectAll = false;
        std::optional<int> sinir; // none: no limit
        int minLines = 1;
        int maxLines = 1;
        std::optional<KwKlavye> klavye;
        QValidator *dogrulayici = nullptr;
        Qt::Alignment hiza = Qt::AlignLeading;
        bool enabled = true;
        QString stil; // style sheet of the field
        std::function<void(QString)> onChange;
        std::function<void(QString)> onSubmit;
        std::function<void(QString)> onFocusChange;
    };

    explicit KwMetinAlani(Yapi y, QWidget *parent = nullptr);

    QString metin() const;
    void setMetin(const QString &metin);
    bool cokSatirli() const { return m_cok != nullptr; }
    QLineEdit *satir() const { return m_satir; }
    QPlainTextEdit *cokSatir() const { return m_cok; }
    QWidget *duzenleyici() const;
    QLabel *etiket() const { return m_etiket; }
    QLabel *sayac() const { return m_sayac; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cokSatirBoyu();
    void sayaciGuncelle();
    void etiketiGuncelle();

    Yapi m_y;
    QLineEdit *m_satir = nullptr;
    QPlainTextEdit *m_cok = nullptr;
    QLabel *m_etiket = nullptr;
    QLabel *m_sayac = nullptr;
};
