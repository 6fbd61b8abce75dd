#pragma once
#include "data/table/RecordStore.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A filter expression compiled against a table's fields. The language:
//   expression := term { OR term };  term := factor { AND factor };  factor := NOT factor | '(' expression ')' |
//   comparison;  comparison := operand [ ( = | <> | < | <= | > | >= ) operand | IS [NOT] NULL ]
//   operand := FIELD | [FIELD NAME] | 'text' | "text" | number | NULL | TRUE | FALSE
// Literals are read as the compared field's kind ('100' against an integer field is 100; dates as the field's
// display format or the short date format writes them). Text = 'abc*' matches texts that start with abc.
// A comparison with a field that holds no value is false, except = NULL / IS NULL. A field alone stands for
// FIELD = TRUE. Nesting (parentheses and NOT) is limited so that no text can exhaust the stack.
class FilterProgram {
public:
    struct Context {
        const tablestore::RecordLayout* layout = nullptr;
        std::function<int(const QString&)> fieldIndex;   // -1 when unknown
        std::function<QString(int)> fieldName;
        std::function<QString(int)> displayFormat;
    };

    static constexpr int MaxNesting = 64;

    // Raises TableError with the reason when the text is no valid expression.
    static std::unique_ptr<FilterProgram> compile(const QString& text, const Context& context);
    ~FilterProgram();

    bool matches(const tablestore::RecordRef& record) const;
    // Puts into `rows` those of the n slots at `in` (live records of `store`, no edit pending; `in` may be `rows`
    // itself) that match, in their order: a view of a million rows is built through this.
    void keepMatching(const tablestore::RecordStore& store, const tablestore::Heap* heap, const quint32* in,
                      size_t n, std::vector<quint32>& rows) const;

private:
    FilterProgram() = default;
    struct Node;
    bool eval(int node, const tablestore::RecordRef& record) const;
    bool evalStored(int node, const quint8* record, const tablestore::Heap* heap) const;
    bool leafStored(const Node& node, const quint8* record, const tablestore::Heap* heap) const;
    void prepareStored();
    friend class FilterParser;

    const tablestore::RecordLayout* layout_ = nullptr;
    std::vector<Node> nodes_;
    int root_ = -1;
};
