#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace velmora::test {

// The food keys that Add knows, in the order in which it tries them.
// clang-format off
inline const QStringList kAddKeys = {
    "Almonds", "Aloe vera", "Amaranth", "Anise seed", "Apple", "Apricot", "Asparagus", "Avocado", "Banana",
    "Barley", "Beans", "Bean sprouts", "Beet", "Bell Pepper", "(Blackberry)", "Black Currant", "Black Pepper",
    "Blueberry", "Brazilnut", "Brewers Yeast", "Broccoli", "Brown Rice", "Brussels Sprouts", "Buckwheat seed",
    "Burdock root", "Cabbage", "Cantaloupe", "Caraway", "Carrot", "Cashew", "Cauliflower", "Cauliflower flower",
    "Cauliflower leaf", "Celery", "Chickweed", "Chives", "Cinnamon", "(Clam)", "Cod Liver oil", "Collards",
    "Comfrey root", "Corn", "Cranberry", "Cucumber", "Dandelion Leaf", "Dandelion Root", "Date", "Dill leaf",
    "Dill seed", "Dulse", "Egg", "Eggplant", "Endive", "Fennel seed", "Fig", "Fish", "Flax seed", "Fo-Ti root",
    "Garlic", "Ginger root", "Ginseng, American", "Ginseng, Korean", "Gooseberry", "Grape", "Grapefruit",
    "(Hazelnut)", "Hawthorn berries", "Hemp seed", "Horseradish", "Horsetail", "Jerusalem Artichoke", "Kale",
    "Kelp", "Kidney bean", "Kiwi", "Lambsquarter", "Lemon", "Lentils", "Lettuce", "Licorice root", "Mandarin",
    "Mango", "Melon", "Millet", "Mungbean Seeds", "Mungbean Sprouts", "Mushroom", "Mustard Greens", "Navy bean",
    "Oats", "Olive", "Olive oil", "Onion", "Opium Poppy seed", "Orange", "(Oyster)", "Papaya", "Paprika",
    "Parsley", "Parsnip", "Peach", "Pear", "Peas", "Pecan", "Peppers", "Pineapple", "Pistachio", "Plum",
    "Pomegranate", "Potato", "Pumpkin fruit", "Pumpkin seed", "Purslane", "Quackgrass root", "Quinoa", "Radish",
    "Raisin", "Raspberry", "(Red chili peppers)", "Red Clover", "Red Currant", "Red peppers", "Rose Hips", "Rye",
    "(Salmon)", "Sardines", "(soft bones in fish)", "Seabuckthorn", "Sesame seed", "Soybean", "Soybean sprouts",
    "Spinach", "Stinging Nettle", "Strawberry", "Sunflower seed", "Sweet Potato", "Tangerine", "Thyme", "Tomato",
    "Turmeric", "Turnip", "Walnut", "(Trout)", "Watercress", "Watermelon", "Wheat germ", "Whey", "Wild Rice", "Yam"
};
// clang-format on

// The basket lines that Remove knows: every basket entry but "(Trout)".
// clang-format off
inline const QStringList kRemoveKeys = {
    "Almonds", "Aloe vera", "Amaranth", "Anise seed", "Apple", "Apricot", "Asparagus", "Avocado", "Banana",
    "Barley", "Beans", "Beet", "Bell Pepper", "(Blackberry)", "Black Currant", "Black Pepper", "Blueberry",
    "Brazilnut", "Brewers Yeast", "Broccoli", "Brown Rice", "Brussels Sprouts", "Buckwheat seed", "Burdock root",
    "Cabbage", "Cantaloupe", "Caraway", "Carrot", "Cashew", "Cauliflower flower", "Cauliflower leaf", "Celery",
    "Chickweed", "Chives", "Cinnamon", "Clam", "Cod Liver oil", "Collards", "Comfrey root", "Corn", "Cranberry",
    "Cucumber", "Dandelion Leaf", "Dandelion Root", "Date", "Dill leaf", "Dill seed", "Dulse", "Egg", "Eggplant",
    "Endive", "Fennel seed", "Fig", "Fish", "Flax seed", "Fo-Ti root", "Garlic", "Ginger root",
    "Ginseng, American", "Ginseng, Korean", "Gooseberry", "Grape", "Grapefruit", "Hazelnut", "Hawthorn berries",
    "Hemp seed", "Horseradish", "Horsetail", "Jerusalem Artichoke", "Kale", "Kelp", "Kiwi", "Lambsquarter",
    "Lemon", "Lentils", "Lettuce", "Licorice root", "Mandarin", "Mango", "Melon", "Millet", "Mungbean Seeds",
    "Mungbean Sprouts", "Mushroom", "Mustard Greens", "Oats", "Olive", "Onion", "Opium Poppy seed", "Orange",
    "(Oyster)", "Papaya", "Paprika", "Parsley", "Parsnip", "Peach", "Pear", "Peas", "Pecan", "Peppers",
    "Pineapple", "Pistachio", "Plum", "Pomegranate", "Potato", "Pumpkin fruit", "Pumpkin seed", "Purslane",
    "Quackgrass root", "Quinoa", "Radish", "Raisin", "Raspberry", "Red Clover", "Red Currant", "Rose Hips", "Rye",
    "(Salmon)", "Sardines", "Seabuckthorn", "Sesame seed", "Soybean", "Spinach", "Stinging Nettle", "Strawberry",
    "Sunflower seed", "Sweet Potato", "Tangerine", "Thyme", "Tomato", "Turmeric", "Turnip", "Walnut", "Watercress",
    "Watermelon", "Wheat germ", "Whey", "Wild Rice", "Yam"
};
// clang-format on

// The keys whose basket line is another text; every other key appends itself.
inline const QHash<QString, QString> kOtherEntryOfKey = {
    {"Bean sprouts", "Beans"},
    {"Cauliflower", "Cauliflower flower"},
    {"(Clam)", "Clam"},
    {"(Hazelnut)", "Hazelnut"},
    {"Kidney bean", "Beans"},
    {"Navy bean", "Beans"},
    {"Olive oil", "Olive"},
    {"(Red chili peppers)", "Peppers"},
    {"Red peppers", "Peppers"},
    {"(soft bones in fish)", "Sardines"},
    {"Soybean sprouts", "Soybean"},
};

// The basket line that Add appends for `key`.
inline QString basketEntryFor(const QString& key) { return kOtherEntryOfKey.value(key, key); }

}  // namespace velmora::test
