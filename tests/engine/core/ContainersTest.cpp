/*
 * Covers the engine's string, dictionary and array classes: number parsing, key order, deep
 * copying, and what lookups return when nothing fits. Objects made by create() belong to the
 * autorelease pool, so the tests use plain pointers and drain the pool once at the end. Nothing
 * may be touched after that drain.
 */
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(String, NumericAccessors)
{
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Numbers are read from the longest valid start of the text, after leading spaces: "3abc"
    // gives 3 and "abc" gives 0. As a bool, text is true unless it is empty, "0" or "false" in
    // either case, so "abc" is true although its number is 0.
    const Case cases[] = {
        {"", 0, 0, false},         {"0", 0, 0, false},    {"false", 0, 0, false}, {"FALSE", 0, 0, false},
        {"1", 1, 1, true},         {"true", 0, 0, true},  {"-12.75", -12, -12.75, true},
        {"3abc", 3, 3, true},      {"abc", 0, 0, true},   {" 42", 42, 42, true},
    };
    for (const Case& c : cases) {
        String* value = String::create(c.text);
        EXPECT_EQ(value->intValue(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(value->doubleValue(), c.asDouble) << c.text;
        EXPECT_FLOAT_EQ(value->floatValue(), static_cast<float>(c.asDouble)) << c.text;
        EXPECT_EQ(value->boolValue(), c.asBool) << c.text;
    }
    AutoreleasePool::shared().drain();
}

TEST(Dictionary, KeepsInsertionOrderAcrossReplaceAndRemove)
{
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(String::create("1"), "b");
    dictionary->setObject(String::create("2"), "a");
    dictionary->setObject(String::create("3"), "c");
    // Setting an existing key replaces its value but keeps its place, so "b" stays first.
    dictionary->setObject(String::create("4"), "b");
    EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(dictionary->textForKey("b"), "4");
    EXPECT_TRUE(dictionary->removeObjectForKey("a"));
    EXPECT_FALSE(dictionary->removeObjectForKey("a"));
    EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(dictionary->textForKey("c"), "3");
    EXPECT_EQ(dictionary->stringForKey("missing"), nullptr);
    // The key exists but holds a string, and a lookup by the wrong type gives null, like a missing
    // key.
    EXPECT_EQ(dictionary->arrayForKey("c"), nullptr);
    AutoreleasePool::shared().drain();
}

TEST(Containers, DeepCopyCopiesNestedContainers)
{
    Dictionary* inner = Dictionary::create();
    inner->setObject(String::create("v"), "k");
    Array* list = Array::create();
    list->addObject(inner);
    Dictionary* root = Dictionary::create();
    root->setObject(list, "list");

    Dictionary* copy = root->deepCopy();
    Dictionary* copiedInner = dynamic_cast<Dictionary*>(copy->arrayForKey("list")->objectAtIndex(0));
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_NE(copiedInner, inner);
    // Changing a leaf string in place would show up in the original if the copy shared any level
    // with it.
    copiedInner->stringForKey("k")->setString("changed");
    EXPECT_EQ(inner->textForKey("k"), "v");
    AutoreleasePool::shared().drain();
}

TEST(Array, IndexingAndRemoval)
{
    Array* array = Array::create();
    String* a = String::create("a");
    String* b = String::create("b");
    array->addObject(a);
    array->addObject(b);
    // The array now holds b, a, b. Duplicates are allowed, and removeObject takes out the first
    // match, which leaves a, b.
    array->insertObject(b, 0);
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->indexOfObject(b), 0u);
    EXPECT_TRUE(array->removeObject(b));
    EXPECT_EQ(array->objectAtIndex(0), a);
    EXPECT_EQ(array->objectAtIndex(5), nullptr);
    EXPECT_EQ(array->lastObject(), b);
    AutoreleasePool::shared().drain();
}
