#pragma once

#include <QDate>
#include <QIcon>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QToolButton;

// The date field: a calendar button, a title and three boxes for day, month and year. Typing
// never changes the value by itself; the change callback gets a date, or the typed text when
// it is in three parts that do not read as a date.
class KwDateTime : public QWidget
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        QDate value;
        QWidget *title = nullptr; // default: "Tarih", semibold
        QIcon icon; // default: a blue calendar
        std::function<void(QVariant)> onChanged;
    };

    explicit KwDateTime(Ayarlar a, QWidget *parent = nullptr);

    void setValue(const QDate &value); // the owner's rebuild
    // Reads "d.m.y": a date, the text itself when it does not read as one, or nothing
    // (an invalid QVariant) when it is not in three parts.
    static QVariant metindenDeger(const QString &metin);
    // Passes the joined text of the boxes on, as Enter or leaving the boxes does.
    void setValue(const QString &metin);

    QLineEdit *gun() const { return m_gun; }
    QLineEdit *ay() const { return m_ay; }
    QLineEdit *yil() const { return m_yil; }
    QToolButton *takvimButonu() const { return m_takvim; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<void> takvimAc();
    void doldur();
    QString birlesik() const;
    bool grupta(QWidget *w) const;

    Ayarlar m_a;
    QLineEdit *m_gun, *m_ay, *m_yil;
    QToolButton *m_takvim;
};
