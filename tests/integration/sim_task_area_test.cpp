// The simulator's task area as a controller keeps it: its own table of parameters and element
// sizes, checked against the queue's image from the data model, apart from the program's
// reading of a controller.
#include <gtest/gtest.h>

#include "integration/queue_world.h"
#include "model/queue/task_cl.h"
#include "sim_task_area.h"

TEST(SimTaskArea, PointersTablesAndNamesUnderTheControllersParameters) {
    QueueWorld world;
    ASSERT_TRUE(world.Ready()) << world.Error();
    const sim::SimTaskArea area = sim::LoadSimTaskArea(world.NamedQueue(), world.Db());
    Task_CL queue(0, world.Db(), "", "", world.NamedQueue(), &world.Library, false);
    queue.BuildImage(true, true);
    const TaskAreaImage& image = queue.Image();

    // The timer group pointers: one value each of 2 bytes (F009h of 4), the pointer first.
    const std::pair<int, size_t> pointers[] = {
        {0xF005, 2}, {0xF006, 2}, {0xF007, 2}, {0xF008, 2}, {0xF009, 4}};
    for (size_t i = 0; i < std::size(pointers); ++i) {
        SCOPED_TRACE(pointers[i].first);
        const auto value = sim::TaskAreaParam(area, pointers[i].first);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->size(), pointers[i].second);
        EXPECT_EQ((*value)[0] | (*value)[1] << 8, image.GroupStart[i]);
    }
    EXPECT_FALSE(sim::TaskAreaParam(area, 0xF004));

    // The tables element by element: the task table and the parameter area in 4-byte elements,
    // the flexible table in single bytes (the template describes neither), the short names in
    // the element size of the template's reference to F029h (4 bytes in the demo database).
    const std::vector<uint8_t> names = {'S', 'E', 'R', 'V', 'I', 'C', 'E', ' ', 'H', 'O', 'U', 'R',
                                        ' ', ' ', ' ', ' ', 'D', 'A', 'Y', '1', ' ', ' ', ' ', ' '};
    struct Table {
        int number;
        size_t elementSize;
        const std::vector<uint8_t>& bytes;
    };
    const Table tables[] = {{0xF004, 4, image.TaskTable},
                            {0xF00A, 4, image.ParamArea},
                            {0xF00B, 1, image.FlexTable},
                            {0xF029, 4, names}};
    for (const Table& table : tables) {
        SCOPED_TRACE(table.number);
        const auto first = sim::TaskAreaElements(area, table.number, 0, 2);
        ASSERT_TRUE(first);
        EXPECT_EQ(*first,
                  sim::AreaBytes(table.bytes.begin(), table.bytes.begin() + 2 * table.elementSize));
    }
    EXPECT_TRUE(sim::TaskAreaElements(area, 0xF029, 5, 1));
    EXPECT_FALSE(sim::TaskAreaElements(area, 0xF029, 6, 1));
}
